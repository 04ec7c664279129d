// The solver against an exhaustive count on thousands of tiny random
// puzzles: it must never miss, invent or mislabel a solution.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "model/position_checker.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/solution_generator.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::ExpectValidSolution;
using testing::RandomPuzzle;
using testing::SparsePuzzle;

TEST(CountSolutionsRandom, AgreesWithExhaustiveCount) {
  std::mt19937 rng(20261221);
  testing::BruteForceCounter brute;
  std::set<int> answers_seen;
  for (int round = 0; round < 4000; ++round) {
    const CellGrid puzzle = round % 4 == 3 ? SparsePuzzle(rng) : RandomPuzzle(rng);
    const int expected = brute.Count(puzzle, 2);
    answers_seen.insert(expected);
    const SolutionCount count = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), SearchLimits{});
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    switch (expected) {
      case 0: ASSERT_EQ(count.kind, SolutionKind::None) << context; break;
      case 1:
        ASSERT_EQ(count.kind, SolutionKind::One) << context;
        ASSERT_EQ(count.first, brute.Solutions()[0]) << context;
        break;
      default:
        ASSERT_EQ(count.kind, SolutionKind::Several) << context;
        ExpectValidSolution(puzzle, count.first, context);
        ExpectValidSolution(puzzle, count.second, context);
        ASSERT_NE(count.first, count.second) << context;
    }
  }
  // The generator must keep producing all three answers, or the test proves less.
  EXPECT_EQ(answers_seen, (std::set<int>{0, 1, 2}));
}

// On boards too large to count exhaustively, puzzles made from a known
// solution: the solver must never lose it. When it answers One, the
// solution is that one; when Several, both are genuine.
TEST(CountSolutionsRandom, NeverLosesAKnownSolution) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> side(6, 11);
  for (int round = 0; round < 60; ++round) {
    const int rows = side(rng);
    const int cols = side(rng);
    GeneratorOptions options;
    options.max_island = std::uniform_int_distribution<int>(3, 12)(rng);
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(rows, cols, rng, options);
    const CellGrid puzzle = PuzzleOf(*solution);
    const SolutionCount count = CountSolutions(puzzle, rows, cols, SearchLimits{});
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    ASSERT_NE(count.kind, SolutionKind::None) << context;
    ASSERT_NE(count.kind, SolutionKind::Unknown) << context;
    if (count.kind == SolutionKind::One) {
      ASSERT_EQ(count.first, *solution) << context;
    } else {
      ExpectValidSolution(puzzle, count.first, context);
      ExpectValidSolution(puzzle, count.second, context);
      ASSERT_NE(count.first, count.second) << context;
    }
  }
}

}  // namespace
}  // namespace vardeko
