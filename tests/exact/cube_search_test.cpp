// The cube search: its cubes hold every solution once, and it proves none
// or one as the exhaustive count does; in the portfolio the answer is the
// same with cubes or without.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/exact/clause_portfolio.h"
#include "solver/exact/cube_search.h"
#include "solver/exact/exact_puzzle.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using exact::SearchOutcome;

// Whether a solution grid has every cell the cube decides as the cube has it.
bool Within(const exact::ExactPuzzle& puzzle, const exact::States& cube, const CellGrid& solution) {
  for (const int cell : puzzle.playing) {
    if (cube[cell] == exact::kUnknown) continue;
    const Cell value = solution[cell / puzzle.stride][cell % puzzle.stride];
    const bool land = value == Land || IsClue(value);
    if (land != (cube[cell] == exact::kLand)) return false;
  }
  return true;
}

TEST(CubeSearch, CubesHoldEverySolutionOnceAndProveNoneOrOne) {
  std::mt19937 rng(4242);
  testing::BruteForceCounter brute;
  std::set<SearchOutcome> outcomes;
  for (int round = 0; round < 600; ++round) {
    const CellGrid puzzle = round % 2 == 1 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    const int expected = brute.Count(puzzle, 2);

    const std::vector<exact::States> cubes =
        exact::SplitIntoCubes(exact_puzzle, exact_puzzle.initial, nullptr, 3, [] { return false; });
    for (const CellGrid& solution : brute.Solutions()) {
      int holding = 0;
      for (const exact::States& cube : cubes) holding += Within(exact_puzzle, cube, solution) ? 1 : 0;
      ASSERT_EQ(holding, 1) << context;
    }

    exact::CubeSearch search(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, {}, 3);
    const SearchOutcome outcome = search.Run();
    outcomes.insert(outcome);
    ASSERT_EQ(outcome, expected == 0   ? SearchOutcome::None
                       : expected == 1 ? SearchOutcome::One
                                       : SearchOutcome::Stopped)
        << context;
    if (expected == 1) {
      ASSERT_EQ(exact::ToSolutionGrid(exact_puzzle, search.Solutions().at(0)), brute.Solutions()[0]) << context;
    }
  }
  EXPECT_EQ(outcomes, (std::set<SearchOutcome>{SearchOutcome::None, SearchOutcome::One, SearchOutcome::Stopped}));
}

// Boards of a few big clues, where the cubes join the portfolio: the
// answer and the solutions are the same with them or without.
TEST(CubeSearch, SamePortfolioAnswerWithCubesOrWithout) {
  std::mt19937 rng(5150);
  for (int round = 0; round < 4; ++round) {
    const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 7, 9, 2, 4);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    ASSERT_TRUE(exact::ClausePortfolio::CubesFor(exact_puzzle));
    const std::string context = testing::GridText(puzzle);
    std::optional<SearchOutcome> first_outcome;
    std::vector<exact::States> first_solutions;
    for (const int cube_threads : {0, 4}) {
      exact::ClausePortfolio portfolio(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, 3,
                                       cube_threads);
      const SearchOutcome outcome = portfolio.Run();
      for (const exact::States& states : portfolio.Solutions())
        testing::ExpectValidSolution(puzzle, exact::ToSolutionGrid(exact_puzzle, states), context);
      if (first_outcome) {
        ASSERT_EQ(outcome, *first_outcome) << context;
        ASSERT_EQ(portfolio.Solutions(), first_solutions) << context;
      } else {
        first_outcome = outcome;
        first_solutions = portfolio.Solutions();
      }
    }
  }
}

}  // namespace
}  // namespace vardeko
