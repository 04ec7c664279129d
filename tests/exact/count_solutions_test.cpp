#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/exact/solution_count.h"
#include "solver/generator/solution_generator.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;

SolutionCount Count(const CellGrid& puzzle) {
  return CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), SearchLimits{});
}

// Counts with both limits, expects the same answer, and gives the first.
SolutionCount CountOnBoth(const CellGrid& puzzle, const SearchLimits& one, const SearchLimits& many) {
  const SolutionCount a = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), one);
  const SolutionCount b = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), many);
  EXPECT_EQ(a.kind, b.kind) << testing::GridText(puzzle);
  EXPECT_EQ(a.first, b.first) << testing::GridText(puzzle);
  EXPECT_EQ(a.second, b.second) << testing::GridText(puzzle);
  return a;
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> puzzle;
  SolutionKind kind;
  std::vector<std::string> solution;  // for One: the solution as a picture
};

TEST(CountSolutions, Answers) {
  const AnswerCase cases[] = {
      {"one clue fills a row", {"1"}, SolutionKind::One, {"1"}},
      {"no clue: all water", {"..", ".#"}, SolutionKind::One, {"~~", "~#"}},
      {"no clue on a 2x2: a pool", {"..", ".."}, SolutionKind::None, {}},
      {"clues side by side", {"11", ".."}, SolutionKind::None, {}},
      {"a clue that fills the board", {"3.", ".#"}, SolutionKind::One, {"3o", "o#"}},
      {"a clue larger than the board", {"4.", ".#"}, SolutionKind::None, {}},
      {"water walled in", {"1.1", ".1."}, SolutionKind::None, {}},
      {"every island shape leaves a pool", {"2..", "...", "..1"}, SolutionKind::None, {}},
      {"an island may go either way", {".2."}, SolutionKind::Several, {}},
      {"land beyond a Border cannot join", {"2#.", "..."}, SolutionKind::One, {"2#~", "o~~"}},
      {"unique with a bent island", {"4...", "....", "..1."}, SolutionKind::One,
       {"4oo~", "o~~~", "~~1~"}},
  };
  testing::BruteForceCounter brute;
  for (const AnswerCase& test : cases) {
    const CellGrid puzzle = GridFromPicture(test.puzzle);
    const SolutionCount count = Count(puzzle);
    EXPECT_EQ(count.kind, test.kind) << test.name;
    // The table itself is checked by exhaustive search.
    const int exhaustive = brute.Count(puzzle, 2);
    EXPECT_EQ(exhaustive, test.kind == SolutionKind::None ? 0 : test.kind == SolutionKind::One ? 1 : 2) << test.name;
    if (test.kind == SolutionKind::One && count.kind == SolutionKind::One) {
      EXPECT_EQ(count.first, GridFromPicture(test.solution)) << test.name << "\n" << testing::GridText(count.first);
    }
    if (test.kind == SolutionKind::Several && count.kind == SolutionKind::Several) {
      EXPECT_NE(count.first, count.second) << test.name;
    }
  }
}

TEST(CountSolutions, IslandsTooSmallToBreakThePoolsAreRuledOutByCounting) {
  // 39 land cells can break at most 82 of the 81 2x2 blocks of a 10x10
  // board, and fewer here: the 16 lies on the edge and the two clues share
  // a block. Searching for pool-free shapes took the clauses 17 s; the
  // count settles it before any branch.
  CellGrid puzzle(10, 10);
  puzzle[9][2] = 23;
  puzzle[10][3] = 16;
  const SolutionCount count = Count(puzzle);
  EXPECT_EQ(count.kind, SolutionKind::None);
  EXPECT_EQ(count.branches, 0);
  EXPECT_FALSE(count.by_clause_search);
}

TEST(CountSolutions, MarksOnThePuzzleAreIgnored) {
  const CellGrid clean = GridFromPicture({"4...", "....", "..1."});
  const CellGrid marked = GridFromPicture({"4~.o", "o...", "~.1."});
  const SolutionCount a = Count(clean);
  const SolutionCount b = Count(marked);
  EXPECT_EQ(b.kind, SolutionKind::One);
  EXPECT_EQ(a.first, b.first);
}

TEST(CountSolutions, SameAnswerWhateverTheLimits) {
  const CellGrid puzzle = GridFromPicture({"2....", ".....", "..3..", ".....", "....1"});
  const SolutionCount plain = Count(puzzle);
  SearchLimits generous;
  generous.time_limit = std::chrono::hours(1);
  const std::atomic<bool> never{false};
  generous.cancel = &never;
  const SolutionCount limited = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), generous);
  EXPECT_EQ(plain.kind, limited.kind);
  EXPECT_EQ(plain.first, limited.first);
  EXPECT_EQ(plain.second, limited.second);
}

TEST(CountSolutions, SameAnswerOnOneThreadOrMany) {
  // Random islands with their sizes as clues: puzzles that need branching,
  // often with several solutions, so the order of solutions is put to the test.
  std::mt19937 rng(99);
  int branched = 0;
  for (int round = 0; round < 30; ++round) {
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(9, 9, rng, GeneratorOptions{});
    const CellGrid puzzle = PuzzleOf(*solution);
    SearchLimits one;
    one.threads = 1;
    SearchLimits many;
    many.threads = 4;
    many.helpers_after = std::chrono::milliseconds(0);  // these counts are short
    const SolutionCount a = CountOnBoth(puzzle, one, many);
    EXPECT_NE(a.kind, SolutionKind::None);
    if (a.branches > 0) ++branched;
  }
  EXPECT_GT(branched, 5);
}

TEST(CountSolutions, SameAnswerWhenTrialsAreComputedAhead) {
  // Boards large enough for the trials of a position to be computed on
  // helper threads: the probing, and so the answer, must be the one-thread one.
  std::mt19937 rng(5);
  GeneratorOptions small_islands;
  small_islands.max_island = 3;  // mostly settled by the trials, with little branching
  for (int round = 0; round < 4; ++round) {
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(21, 21, rng, small_islands);
    const CellGrid puzzle = PuzzleOf(*solution);
    SearchLimits one;
    one.threads = 1;
    one.clause_search_after = std::chrono::milliseconds(-1);
    SearchLimits many = one;
    many.threads = 6;
    many.helpers_after = std::chrono::milliseconds(0);
    const SolutionCount a = CountOnBoth(puzzle, one, many);
    EXPECT_NE(a.kind, SolutionKind::Unknown);
  }
}

TEST(CountSolutions, CancelledSearchAnswersUnknown) {
  const CellGrid puzzle = GridFromPicture({"2....", ".....", "..3..", ".....", "....1"});
  const std::atomic<bool> cancelled{true};
  SearchLimits limits;
  limits.cancel = &cancelled;
  const SolutionCount count = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), limits);
  EXPECT_EQ(count.kind, SolutionKind::Unknown);
  EXPECT_FALSE(count.first.IsAllocated());
}

TEST(CountSolutions, RefusesAGridOfAnotherSize) {
  const CellGrid puzzle(3, 4);
  EXPECT_THROW(CountSolutions(puzzle, 4, 3, SearchLimits{}), std::invalid_argument);
}

}  // namespace
}  // namespace vardeko
