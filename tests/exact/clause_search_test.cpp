// The clause search on its own, against an exhaustive count and against
// the main search, and the two together in CountSolutions.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/solution_generator.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using exact::ClauseSearch;
using Outcome = ClauseSearch::Outcome;

struct ClauseAnswer {
  Outcome outcome;
  std::vector<CellGrid> solutions;
};

ClauseAnswer RunClauses(const CellGrid& puzzle) {
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
  ClauseSearch search(exact_puzzle, [] { return false; });
  ClauseAnswer answer{search.Run(), {}};
  for (const exact::States& states : search.Solutions())
    answer.solutions.push_back(exact::ToSolutionGrid(exact_puzzle, states));
  return answer;
}

// Checks an answer against the exhaustive count of the same puzzle.
void ExpectAgrees(const CellGrid& puzzle, const ClauseAnswer& answer, testing::BruteForceCounter& brute,
                  const std::string& context) {
  const int expected = brute.Count(puzzle, 2);
  switch (expected) {
    case 0: ASSERT_EQ(answer.outcome, Outcome::None) << context; break;
    case 1:
      ASSERT_EQ(answer.outcome, Outcome::One) << context;
      ASSERT_EQ(answer.solutions.at(0), brute.Solutions()[0]) << context;
      break;
    default:
      ASSERT_EQ(answer.outcome, Outcome::Several) << context;
      testing::ExpectValidSolution(puzzle, answer.solutions.at(0), context);
      testing::ExpectValidSolution(puzzle, answer.solutions.at(1), context);
      ASSERT_NE(answer.solutions[0], answer.solutions[1]) << context;
  }
}

TEST(ClauseSearch, AgreesWithExhaustiveCount) {
  std::mt19937 rng(1221);
  testing::BruteForceCounter brute;
  std::set<Outcome> outcomes;
  for (int round = 0; round < 3000; ++round) {
    const CellGrid puzzle = round % 4 == 3 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const ClauseAnswer answer = RunClauses(puzzle);
    outcomes.insert(answer.outcome);
    ExpectAgrees(puzzle, answer, brute, "round " + std::to_string(round) + "\n" + testing::GridText(puzzle));
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(outcomes, (std::set<Outcome>{Outcome::None, Outcome::One, Outcome::Several}));
}

// Boards too large for the exhaustive count: the same answer as the main
// search, and for one solution the same solution.
TEST(ClauseSearch, AgreesWithTheMainSearch) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> side(6, 12);
  SearchLimits main_only;
  main_only.clause_search_after = std::chrono::milliseconds(-1);
  for (int round = 0; round < 40; ++round) {
    const int rows = side(rng);
    const int cols = side(rng);
    GeneratorOptions options;
    options.max_island = std::uniform_int_distribution<int>(3, 14)(rng);
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(rows, cols, rng, options);
    const CellGrid puzzle = PuzzleOf(*solution);
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    const SolutionCount count = CountSolutions(puzzle, rows, cols, main_only);
    const ClauseAnswer answer = RunClauses(puzzle);
    if (count.kind == SolutionKind::One) {
      ASSERT_EQ(answer.outcome, Outcome::One) << context;
      ASSERT_EQ(answer.solutions.at(0), count.first) << context;
    } else {
      ASSERT_EQ(count.kind, SolutionKind::Several) << context;
      ASSERT_EQ(answer.outcome, Outcome::Several) << context;
      testing::ExpectValidSolution(puzzle, answer.solutions.at(0), context);
      testing::ExpectValidSolution(puzzle, answer.solutions.at(1), context);
    }
  }
}

TEST(ClauseSearch, StopsWhenAsked) {
  const CellGrid puzzle = testing::GridFromPicture({"4...", "....", "..1."});
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 3, 4);
  ClauseSearch search(exact_puzzle, [] { return true; });
  EXPECT_EQ(search.Run(), Outcome::Stopped);
  EXPECT_TRUE(search.Solutions().empty());
}

TEST(ClauseSearch, DeclinesHugeEncodings) {
  // Five islands that could each reach every cell of a 99x99 board.
  CellGrid puzzle(99, 99);
  for (int k = 0; k < 5; ++k) puzzle[1 + 20 * k][1 + 20 * k] = 99;
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 99, 99);
  ClauseSearch search(exact_puzzle, [] { return false; });
  EXPECT_EQ(search.Run(), Outcome::TooLarge);
}

// Both methods racing from the first moment, on one thread or many: the
// answer must be the exhaustive one whichever finishes first.
TEST(CountSolutionsRace, BothMethodsAtOnceGiveTheExhaustiveAnswer) {
  std::mt19937 rng(2112);
  testing::BruteForceCounter brute;
  for (int round = 0; round < 600; ++round) {
    const CellGrid puzzle = round % 4 == 3 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    SearchLimits limits;
    limits.clause_search_after = std::chrono::milliseconds(0);
    limits.threads = round % 2 == 0 ? 1 : 0;
    const SolutionCount count = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), limits);
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    const int expected = brute.Count(puzzle, 2);
    const SolutionKind kind = expected == 0 ? SolutionKind::None
                              : expected == 1 ? SolutionKind::One
                                              : SolutionKind::Several;
    ASSERT_EQ(count.kind, kind) << context;
    if (kind == SolutionKind::One) {
      ASSERT_EQ(count.first, brute.Solutions()[0]) << context;
    }
    // "Several" always comes from the main search, whose pair is fixed.
    if (kind == SolutionKind::Several) {
      ASSERT_FALSE(count.by_clause_search) << context;
    }
  }
}

}  // namespace
}  // namespace vardeko
