// What the benchmark programs share: where the real puzzles are, reading a
// folder of puzzle files, and the figures their tables print.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "io/puzzle_file.h"
#include "io/text_lines.h"

namespace vardeko::bench {

// The folder of real puzzles with published solutions:
// $VARDEKO_BENCH_PUZZLES, else the shared folder beside the project.
inline std::string RealPuzzleFolder() {
  if (const char* folder = std::getenv("VARDEKO_BENCH_PUZZLES")) return folder;
  return std::string(VARDEKO_SOURCE_DIR) + "/../shared/puzzles/bench";
}

struct FolderPuzzle {
  std::string name;  // the file name without .vdk
  PuzzleFileContents contents;
};

// The .vdk files of a folder, by name; none when there is no such folder.
// A file that cannot be read or has a bad clue is left out.
inline std::vector<FolderPuzzle> ReadPuzzleFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<FolderPuzzle> puzzles;
  std::error_code error;
  if (!fs::is_directory(dir, error)) return puzzles;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() != ".vdk") continue;
    try {
      TextLines lines;
      lines.LoadFromFile(entry.path().string());
      PuzzleReadResult read = ReadPuzzleLines(lines);
      if (read.contents) puzzles.push_back({entry.path().stem().string(), std::move(*read.contents)});
    } catch (const std::exception&) {
    }
  }
  std::sort(puzzles.begin(), puzzles.end(),
            [](const FolderPuzzle& a, const FolderPuzzle& b) { return a.name < b.name; });
  return puzzles;
}

// The value at `fraction` of the way through the sorted values (the nearest
// rank); 0 for none.
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index =
      std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5));
  return values[index];
}

// The middle value, or the mean of the two middle ones; 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace vardeko::bench
