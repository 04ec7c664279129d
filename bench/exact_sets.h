// The puzzle sets of the exact solver's benchmark: the real puzzles of a
// folder, drafts made from them at run time, and a folder of the project's
// own few-clue puzzles, each with what its answer must be.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"

namespace vardeko::bench {

struct BenchPuzzle {
  std::string name;
  PuzzleFileContents contents;
  // The answer it must have; any settled answer when not given.
  std::optional<SolutionKind> expected;
};

inline int ClueCount(const CellGrid& puzzle) {
  int clues = 0;
  for (int r = 1; r <= puzzle.Rows(); ++r)
    for (int c = 1; c <= puzzle.Cols(); ++c) clues += IsClue(puzzle[r][c]) ? 1 : 0;
  return clues;
}

// The .vdk files of a folder, by name. A name starting with "unique-",
// "none-" or "several-" states its answer; otherwise it is the one given.
inline std::vector<BenchPuzzle> LoadFolder(const std::string& dir, std::optional<SolutionKind> expected) {
  std::vector<BenchPuzzle> puzzles;
  for (FolderPuzzle& file : ReadPuzzleFolder(dir)) {
    BenchPuzzle puzzle{std::move(file.name), std::move(file.contents), expected};
    const auto starts = [&](const char* prefix) { return puzzle.name.rfind(prefix, 0) == 0; };
    if (starts("unique-")) puzzle.expected = SolutionKind::One;
    else if (starts("none-")) puzzle.expected = SolutionKind::None;
    else if (starts("several-")) puzzle.expected = SolutionKind::Several;
    puzzles.push_back(std::move(puzzle));
  }
  return puzzles;
}

// What an author's drafts look like: a finished puzzle with one clue
// changed by one or two. Three of each puzzle of at least min_cells cells,
// the same on every run (the choice is seeded by the puzzle's name).
inline std::vector<BenchPuzzle> MakeDrafts(const std::vector<BenchPuzzle>& finished, int min_cells) {
  std::vector<BenchPuzzle> drafts;
  for (const BenchPuzzle& source : finished) {
    const PuzzleFileContents& contents = source.contents;
    if (contents.Rows * contents.Cols < min_cells) continue;
    std::vector<int> clues;
    for (int r = 1; r <= contents.Rows; ++r)
      for (int c = 1; c <= contents.Cols; ++c)
        if (IsClue(contents.Puzzle[r][c])) clues.push_back(contents.Puzzle.Index(r, c));
    if (clues.empty()) continue;
    std::uint32_t seed = 2166136261u;  // FNV-1a of the name
    for (const char ch : source.name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    std::mt19937 rng(seed);
    for (int draft = 1; draft <= 3; ++draft) {
      BenchPuzzle made{source.name + "~" + std::to_string(draft), contents, std::nullopt};
      made.contents.Solution.reset();
      made.contents.Progress.reset();
      const int at = clues[std::uniform_int_distribution<std::size_t>(0, clues.size() - 1)(rng)];
      const int deltas[] = {-2, -1, 1, 2};
      Cell& clue = made.contents.Puzzle.data()[at];
      Cell changed = clue + deltas[std::uniform_int_distribution<int>(0, 3)(rng)];
      if (changed < 1 || changed > MaxClue) changed = clue == 1 ? 2 : clue - 1;
      clue = changed;
      drafts.push_back(std::move(made));
    }
  }
  return drafts;
}

}  // namespace vardeko::bench
