// Makes candidates for the few-clue benchmark puzzles of this folder.
//
//   make_few_clues OUT_DIR ROWS COLS MIN_CLUES MAX_CLUES MIN_LAND MAX_LAND TRIES SEED SECONDS
//
// Each try puts MIN_CLUES to MAX_CLUES clues on random cells of an empty
// board, their numbers a random split of a random share (MIN_LAND to
// MAX_LAND) of the board, so the islands fill most of it. The complete
// solver counts the solutions under SECONDS; a puzzle with one solution is
// written as unique-*.vdk with it, one with none or several as none-*.vdk
// or several-*.vdk when the count took a while (an instant answer makes a
// dull benchmark), and one the solver did not settle as open-*.vdk, to be
// counted again with more time. The seed fixes every choice, so a run
// writes the same files whenever the solver settles the same ones.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"

namespace {

using namespace vardeko;

// A count below this is too quick to be worth a place in the benchmark.
constexpr double kDullSeconds = 0.3;

void Write(const std::string& path, const CellGrid& puzzle, const CellGrid* solution) {
  TextLines lines;
  WritePuzzleLines(lines, puzzle.Rows(), puzzle.Cols(), puzzle, solution, nullptr);
  std::ofstream(path, std::ios::binary) << lines.ToText();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 11) {
    std::fprintf(stderr,
                 "usage: make_few_clues OUT_DIR ROWS COLS MIN_CLUES MAX_CLUES MIN_LAND MAX_LAND TRIES SEED SECONDS\n");
    return 2;
  }
  const std::string out = argv[1];
  const int rows = std::atoi(argv[2]);
  const int cols = std::atoi(argv[3]);
  const int min_clues = std::atoi(argv[4]);
  const int max_clues = std::atoi(argv[5]);
  const double min_land = std::atof(argv[6]);
  const double max_land = std::atof(argv[7]);
  const int tries = std::atoi(argv[8]);
  const std::string seed = argv[9];
  const auto limit = std::chrono::milliseconds(static_cast<long long>(std::atof(argv[10]) * 1000));
  if (rows < 2 || cols < 2 || rows * cols > 400 || min_clues < 1 || max_clues < min_clues || max_clues > 8) {
    std::fprintf(stderr, "make_few_clues: boards of at most 400 cells, one to eight clues\n");
    return 2;
  }
  std::mt19937 rng(static_cast<unsigned>(std::stoul(seed)));
  const std::string prefix = out + "/";
  const std::string suffix = "-" + std::to_string(rows) + "x" + std::to_string(cols) + "-" + seed + "-";
  for (int t = 0; t < tries; ++t) {
    const int clues = std::uniform_int_distribution<int>(min_clues, max_clues)(rng);
    const double share = std::uniform_real_distribution<double>(min_land, max_land)(rng);
    const int land = static_cast<int>(share * rows * cols);
    std::vector<int> sizes(clues, 1);
    for (int i = clues; i < land; ++i) ++sizes[std::uniform_int_distribution<int>(0, clues - 1)(rng)];
    CellGrid puzzle(rows, cols, Empty);
    bool fits = true;
    for (const int size : sizes) {
      fits = fits && size <= MaxClue;
      int r = 0;
      int c = 0;
      do {
        r = std::uniform_int_distribution<int>(1, rows)(rng);
        c = std::uniform_int_distribution<int>(1, cols)(rng);
      } while (puzzle[r][c] != Empty);
      puzzle[r][c] = size;
    }
    if (!fits) continue;
    SearchLimits limits;
    limits.time_limit = limit;
    const auto start = std::chrono::steady_clock::now();
    const SolutionCount count = CountSolutions(puzzle, rows, cols, limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string name = std::to_string(t) + ".vdk";
    switch (count.kind) {
      case SolutionKind::One: Write(prefix + "unique" + suffix + name, puzzle, &count.first); break;
      case SolutionKind::None:
        if (seconds >= kDullSeconds) Write(prefix + "none" + suffix + name, puzzle, nullptr);
        break;
      case SolutionKind::Several:
        if (seconds >= kDullSeconds) Write(prefix + "several" + suffix + name, puzzle, nullptr);
        break;
      case SolutionKind::Unknown: Write(prefix + "open" + suffix + name, puzzle, nullptr); break;
    }
    static const char* const kKinds[] = {"none", "one", "several", "unknown"};
    std::printf("try %d: %d clues, %s in %.2f s\n", t, clues, kKinds[static_cast<int>(count.kind)], seconds);
    std::fflush(stdout);
  }
  return 0;
}
