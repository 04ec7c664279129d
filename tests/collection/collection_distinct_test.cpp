// The shipped collection offers distinct puzzles: no two of a size share
// most of their land, however one is turned or mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/puzzle_file.h"

namespace vardeko {
namespace {

namespace fs = std::filesystem;

// The most land two puzzles may share: cells land in both over cells land
// in either.
constexpr double kMostSharedLand = 0.60;

struct LandMap {
  std::string name;
  int rows = 0;
  int cols = 0;
  std::vector<char> land;  // row by row
};

std::vector<LandMap> ShippedLand() {
  std::vector<LandMap> maps;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VARDEKO_SOURCE_DIR) / "Puzzles")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".vdk") continue;
    TextLines lines;
    lines.LoadFromFile(entry.path().string());
    const PuzzleReadResult read = ReadPuzzleLines(lines);
    if (!read.contents || !read.contents->Solution) {
      ADD_FAILURE() << entry.path() << " has no stored solution";
      continue;
    }
    const PuzzleFileContents& file = *read.contents;
    LandMap map{entry.path().parent_path().filename().string() + "/" + entry.path().stem().string(), file.Rows,
                file.Cols, {}};
    for (int r = 1; r <= file.Rows; ++r)
      for (int c = 1; c <= file.Cols; ++c) map.land.push_back(IsLand((*file.Solution)[r][c]) ? 1 : 0);
    maps.push_back(std::move(map));
  }
  std::sort(maps.begin(), maps.end(), [](const LandMap& a, const LandMap& b) { return a.name < b.name; });
  return maps;
}

// One of the 8 symmetries of the square: bit 2 transposes, bit 1 turns the
// rows upside down, bit 0 mirrors the columns.
LandMap Turned(const LandMap& map, int symmetry) {
  const bool transpose = symmetry & 4, flip_rows = symmetry & 2, flip_cols = symmetry & 1;
  LandMap out{map.name, transpose ? map.cols : map.rows, transpose ? map.rows : map.cols,
              std::vector<char>(map.land.size())};
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c) {
      int rr = transpose ? c : r, cc = transpose ? r : c;
      if (flip_rows) rr = out.rows - 1 - rr;
      if (flip_cols) cc = out.cols - 1 - cc;
      out.land[static_cast<std::size_t>(rr * out.cols + cc)] = map.land[static_cast<std::size_t>(r * map.cols + c)];
    }
  return out;
}

// Land in both over land in either, at its largest over the symmetries that
// give b the size of a; 0 when none does.
double SharedLand(const LandMap& a, const LandMap& b) {
  double most = 0;
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    const LandMap turned = Turned(b, symmetry);
    if (turned.rows != a.rows || turned.cols != a.cols) continue;
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.land.size(); ++i) {
      both += a.land[i] && turned.land[i];
      either += a.land[i] || turned.land[i];
    }
    if (either > 0) most = std::max(most, static_cast<double>(both) / either);
  }
  return most;
}

TEST(CollectionDistinct, TurningOrMirroringFindsTheSameLandOnlyInItself) {
  LandMap corner{"corner", 2, 3, {1, 1, 0, 0, 0, 0}};
  LandMap turned = Turned(corner, 4 | 1);  // 3 x 2, the land down the right column
  EXPECT_EQ(turned.rows, 3);
  EXPECT_EQ(turned.land, (std::vector<char>{0, 1, 0, 1, 0, 0}));
  EXPECT_DOUBLE_EQ(SharedLand(corner, turned), 1.0);
  LandMap other{"other", 2, 3, {1, 0, 0, 0, 1, 0}};
  EXPECT_DOUBLE_EQ(SharedLand(corner, other), 1.0 / 3);
}

TEST(CollectionDistinct, NoTwoShippedPuzzlesShareMostOfTheirLand) {
  const std::vector<LandMap> maps = ShippedLand();
  ASSERT_GE(maps.size(), 60u);
  for (std::size_t i = 0; i < maps.size(); ++i)
    for (std::size_t j = i + 1; j < maps.size(); ++j) {
      const double shared = SharedLand(maps[i], maps[j]);
      EXPECT_LE(shared, kMostSharedLand) << maps[i].name << " and " << maps[j].name << " share " << shared;
    }
}

}  // namespace
}  // namespace vardeko
