// The islands' perimeter budget: it rules out only puzzles without a
// solution, and it settles at once a board the searches take long over.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/perimeter_budget.h"
#include "solver/exact/solution_count.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

TEST(PerimeterBudget, RulesOutOnlyPuzzlesWithoutASolution) {
  std::mt19937 rng(1226);
  testing::BruteForceCounter brute;
  int ruled_out = 0;
  int solvable = 0;
  for (int round = 0; round < 4000; ++round) {
    const CellGrid puzzle = round % 2 == 0 ? testing::CrowdedPuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle p = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const int solutions = brute.Count(puzzle, 1);
    solvable += solutions > 0 ? 1 : 0;
    if (exact::IslandPerimetersFit(p)) continue;
    ++ruled_out;
    ASSERT_EQ(solutions, 0) << testing::GridText(puzzle);
  }
  EXPECT_GT(ruled_out, 100);  // the boards do reach the bound
  EXPECT_GT(solvable, 500);
}

TEST(PerimeterBudget, LeastHalfPerimeters) {
  // Squares, and one cell past them.
  const int cases[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {9, 6}, {10, 7}, {36, 12}, {37, 13}};
  for (const auto& [cells, half] : cases) EXPECT_EQ(exact::LeastHalfPerimeter(cells), half) << cells;
}

// Eight clues on 12 x 12 whose least perimeters need one water cell more
// than the board leaves (61 against 35 + 1 + 24): the searches took up to
// 20 s, and in one run longer, to refute its packings; the budget none.
TEST(PerimeterBudget, SettlesACrowdedBoardAtOnce) {
  CellGrid puzzle(12, 12);
  const int clues[][3] = {{1, 7, 9},  {2, 2, 17}, {2, 9, 13}, {3, 12, 16},
                          {5, 4, 16}, {8, 6, 12}, {11, 4, 14}, {12, 9, 12}};
  for (const auto& [r, c, clue] : clues) puzzle[r][c] = static_cast<Cell>(clue);
  EXPECT_FALSE(exact::IslandPerimetersFit(exact::MakeExactPuzzle(puzzle, 12, 12)));
  const SolutionCount count = CountSolutions(puzzle, 12, 12, SearchLimits{});
  EXPECT_EQ(count.kind, SolutionKind::None);
  EXPECT_EQ(count.branches, 0);
  EXPECT_EQ(count.trials, 0);
  EXPECT_FALSE(count.by_clause_search);
}

}  // namespace
}  // namespace vardeko
