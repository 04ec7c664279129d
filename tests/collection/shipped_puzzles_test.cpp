// Every puzzle that ships is fair: exactly one solution, the one stored
// with it, and it sits in the folder of its difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/difficulty.h"

namespace vardeko {
namespace {

namespace fs = std::filesystem;

// The path is built from the source folder set at build time, so the tests find the puzzles
// whatever the working directory is.
const fs::path kPuzzles = fs::path(VARDEKO_SOURCE_DIR) / "Puzzles";
const Difficulty kFolders[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};

std::vector<fs::path> ShippedPuzzles() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(kPuzzles))
    if (entry.is_regular_file() && entry.path().extension() == ".vdk") found.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the order of the generated tests the
  // same from run to run.
  std::sort(found.begin(), found.end());
  return found;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// Easy/a-1.vdk becomes Easy_a_1; the folder keeps equal file names apart, but a-1 and a_1 in one
// folder would clash.
std::string TestName(const fs::path& path) {
  std::string name = path.parent_path().filename().string() + "_" + path.stem().string();
  // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class ShippedPuzzle : public ::testing::TestWithParam<fs::path> {};

TEST_P(ShippedPuzzle, HasExactlyItsStoredSolutionAndItsFoldersDifficulty) {
  TextLines lines;
  lines.LoadFromFile(GetParam().string());
  const PuzzleReadResult read = ReadPuzzleLines(lines);
  ASSERT_TRUE(read.contents) << "bad clue";
  const PuzzleFileContents& file = *read.contents;
  ASSERT_TRUE(file.Solution) << "no stored solution";
  EXPECT_FALSE(file.Progress) << "a shipped puzzle starts blank";

  SearchLimits limits;
  limits.time_limit = std::chrono::seconds(120);
  const SolutionCount count = CountSolutions(file.Puzzle, file.Rows, file.Cols, limits);
  // None, Several and Unknown all fail here, so an unfinished count never passes as a unique
  // solution. Only then does comparing the first solution prove that the stored one is the only
  // one.
  ASSERT_EQ(count.kind, SolutionKind::One);
  EXPECT_EQ(count.first, *file.Solution);

  const std::string folder = GetParam().parent_path().filename().string();
  EXPECT_EQ(DifficultyName(GradePuzzle(file.Puzzle, file.Rows, file.Cols)), folder);
}

// The folder is listed when the tests are registered, before any runs, and each file becomes a
// test of its own, so one bad puzzle does not hide the others.
INSTANTIATE_TEST_SUITE_P(Collection, ShippedPuzzle, ::testing::ValuesIn(ShippedPuzzles()),
                         [](const auto& info) { return TestName(info.param); });

// The collection as a whole: the three folders and nothing else, at least
// twenty puzzles in each, from 5 x 5 up to 30 x 30 or more in Medium and
// Hard.
TEST(Collection, SpansTheDifficultiesAndSizes) {
  std::set<std::string> folders;
  // Only the top level is listed here, so a stray file beside the folders fails too.
  for (const auto& entry : fs::directory_iterator(kPuzzles)) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();
    folders.insert(entry.path().filename().string());
  }
  EXPECT_EQ(folders, (std::set<std::string>{"Easy", "Hard", "Medium"}));

  const std::vector<fs::path> puzzles = ShippedPuzzles();
  int smallest = 1000;
  std::map<std::string, int> count, largest;
  for (const fs::path& path : puzzles) {
    TextLines lines;
    lines.LoadFromFile(path.string());
    const PuzzleReadResult read = ReadPuzzleLines(lines);
    ASSERT_TRUE(read.contents) << path;
    const std::string folder = path.parent_path().filename().string();
    ++count[folder];
    smallest = std::min({smallest, read.contents->Rows, read.contents->Cols});
    // A board counts by its shorter side: 10 x 40 gives 10, and only a board with both sides at
    // least 30 meets the limit below.
    largest[folder] = std::max(largest[folder], std::min(read.contents->Rows, read.contents->Cols));
  }
  EXPECT_LE(smallest, 5);
  // Indexing the map gives 0 for a folder without puzzles, which fails the minimum.
  for (Difficulty difficulty : kFolders) EXPECT_GE(count[DifficultyName(difficulty)], 20) << DifficultyName(difficulty);
  EXPECT_GE(largest["Medium"], 30);
  EXPECT_GE(largest["Hard"], 30);
}

}  // namespace
}  // namespace vardeko
