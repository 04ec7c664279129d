// The search that decides the water first: against the exhaustive count,
// the same answer however its work is sliced, and in CountSolutions the
// same answer on one thread or many.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/exact/clause_portfolio.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/water_first_search.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using exact::SearchOutcome;

struct WaterAnswer {
  SearchOutcome outcome;
  std::vector<exact::States> solutions;
};

// Runs to the end in slices of the given number of nodes (-1: at once).
WaterAnswer RunWaterFirst(const exact::ExactPuzzle& puzzle, int slice) {
  exact::WaterFirstSearch search(puzzle, puzzle.initial, [] { return false; });
  std::optional<SearchOutcome> outcome;
  while (!outcome) outcome = search.Continue(slice);
  return {*outcome, search.Solutions()};
}

TEST(WaterFirstSearch, AgreesWithExhaustiveCountHoweverSliced) {
  std::mt19937 rng(3131);
  testing::BruteForceCounter brute;
  std::set<SearchOutcome> outcomes;
  for (int round = 0; round < 2000; ++round) {
    const CellGrid puzzle = round % 2 == 1 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    const WaterAnswer whole = RunWaterFirst(exact_puzzle, -1);
    outcomes.insert(whole.outcome);
    const int expected = brute.Count(puzzle, 2);
    ASSERT_EQ(whole.outcome, expected == 0   ? SearchOutcome::None
                             : expected == 1 ? SearchOutcome::One
                                             : SearchOutcome::Several)
        << context;
    if (expected == 1) {
      ASSERT_EQ(exact::ToSolutionGrid(exact_puzzle, whole.solutions.at(0)), brute.Solutions()[0]) << context;
    }
    for (std::size_t i = 0; i < whole.solutions.size(); ++i)
      testing::ExpectValidSolution(puzzle, exact::ToSolutionGrid(exact_puzzle, whole.solutions[i]), context);
    if (whole.solutions.size() == 2) {
      ASSERT_NE(whole.solutions[0], whole.solutions[1]) << context;
    }

    const WaterAnswer sliced = RunWaterFirst(exact_puzzle, 1);
    ASSERT_EQ(sliced.outcome, whole.outcome) << context;
    ASSERT_EQ(sliced.solutions, whole.solutions) << context;
  }
  EXPECT_EQ(outcomes, (std::set<SearchOutcome>{SearchOutcome::None, SearchOutcome::One, SearchOutcome::Several}));
}

// Boards of two or three big clues, where the water-first search joins the
// clause searches: whichever answers, the answer and the solutions are the
// same whether the searches take turns on one thread or run side by side.
// The seed gives boards where the water-first search wins at least once,
// among the many clause searches that race it.
TEST(WaterFirstSearch, SamePortfolioAnswerOnOneThreadOrMany) {
  std::mt19937 rng(846);
  int by_water_first = 0;
  for (int round = 0; round < 3; ++round) {
    const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 9, 11, 2, 3);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    ASSERT_TRUE(exact::ClausePortfolio::WaterFirstFor(exact_puzzle));
    const std::string context = testing::GridText(puzzle);
    std::optional<WaterAnswer> first;
    for (const int workers : {1, 5}) {
      exact::ClausePortfolio portfolio(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, workers);
      const WaterAnswer answer{portfolio.Run(), portfolio.Solutions()};
      for (const exact::States& states : answer.solutions)
        testing::ExpectValidSolution(puzzle, exact::ToSolutionGrid(exact_puzzle, states), context);
      if (first) {
        ASSERT_EQ(answer.outcome, first->outcome) << context;
        ASSERT_EQ(answer.solutions, first->solutions) << context;
      } else {
        first = answer;
        by_water_first += portfolio.WonByWaterFirst() ? 1 : 0;
      }
    }
  }
  EXPECT_GT(by_water_first, 0);
}

}  // namespace
}  // namespace vardeko
