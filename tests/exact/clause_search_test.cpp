// The clause search on its own, against an exhaustive count and against
// the main search, and the two together in CountSolutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <cadical.hpp>

#include "solver/exact/clause_encoding.h"
#include "solver/exact/clause_portfolio.h"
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

ClauseAnswer RunClauses(const CellGrid& puzzle, exact::ClauseTuning tuning = {}) {
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
  ClauseSearch search(exact_puzzle, exact_puzzle.initial, [] { return false; }, tuning);
  ClauseAnswer answer{search.Run(), {}};
  for (const exact::States& states : search.Solutions())
    answer.solutions.push_back(exact::ToSolutionGrid(exact_puzzle, states));
  return answer;
}

// The tunings' race on `workers` threads.
ClauseAnswer RunPortfolio(const exact::ExactPuzzle& exact_puzzle, int workers) {
  exact::ClausePortfolio portfolio(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, workers);
  ClauseAnswer answer{portfolio.Run(), {}};
  for (const exact::States& states : portfolio.Solutions())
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

// Both ways of keeping the water connected: cuts as models break it, and
// the distance levels encoded up front; the board's count beside the
// islands' (which the small boards here always get); and the pinches,
// which forbid models the cuts alone would have to refute; and both counts
// by blocks; and the perimeter budget, on crowded boards too, where it is
// tight.
TEST(ClauseSearch, AgreesWithExhaustiveCount) {
  std::mt19937 rng(1221);
  testing::BruteForceCounter brute;
  std::set<Outcome> outcomes;
  struct Case {
    const char* name;
    exact::WaterConnectivity water;
    bool count_board;
    bool pinches;
    bool counts_by_block;
    bool perimeter_budget;
  };
  const Case cases[] = {
      {"cuts", exact::WaterConnectivity::Cuts, false, false, false, false},
      {"levels", exact::WaterConnectivity::Levels, false, false, false, false},
      {"cuts and count", exact::WaterConnectivity::Cuts, true, false, false, false},
      {"cuts and pinches", exact::WaterConnectivity::Cuts, false, true, false, false},
      {"levels and pinches", exact::WaterConnectivity::Levels, true, true, false, false},
      {"cuts and counts by block", exact::WaterConnectivity::Cuts, true, false, true, false},
      {"levels, pinches and counts by block", exact::WaterConnectivity::Levels, true, true, true, false},
      {"cuts and perimeter budget", exact::WaterConnectivity::Cuts, false, false, false, true},
      {"levels, pinches, counts by block and perimeter budget", exact::WaterConnectivity::Levels, true, true, true,
       true}};
  for (int round = 0; round < 3000; ++round) {
    const CellGrid puzzle = round % 4 == 3   ? testing::SparsePuzzle(rng)
                            : round % 4 == 2 ? testing::CrowdedPuzzle(rng)
                                             : testing::RandomPuzzle(rng);
    for (const Case& c : cases) {
      exact::ClauseTuning tuning;
      tuning.encoding.water = c.water;
      tuning.encoding.count_board = c.count_board;
      tuning.encoding.pinches = c.pinches;
      tuning.encoding.counts_by_block = c.counts_by_block;
      tuning.encoding.perimeter_budget = c.perimeter_budget;
      const ClauseAnswer answer = RunClauses(puzzle, tuning);
      outcomes.insert(answer.outcome);
      ExpectAgrees(puzzle, answer, brute,
                   "round " + std::to_string(round) + " " + c.name + "\n" + testing::GridText(puzzle));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(outcomes, (std::set<Outcome>{Outcome::None, Outcome::One, Outcome::Several}));
}

// Pinches in a model of the clauses without any cut: two land cells on a
// diagonal of a 2x2 block with water on the other, of one island, or of two
// islands neither of which the water could ring there (it reaches the
// board's edge, or spans more rows and columns than (water - 3) / 2).
// Connected water allows none of them.
int ForbiddenPinches(const exact::ExactPuzzle& p, const std::vector<bool>& land) {
  std::vector<int> island(p.Size(), -1);
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  std::vector<bool> ringable;
  for (const int seed : p.playing) {
    if (!land[seed] || island[seed] >= 0) continue;
    const int id = static_cast<int>(ringable.size());
    bool on_edge = false;
    std::set<int> rows;
    std::set<int> cols;
    std::vector<int> queue{seed};
    island[seed] = id;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const int cell = queue[i];
      const int row = cell / p.stride;
      const int col = cell % p.stride;
      rows.insert(row);
      cols.insert(col);
      if (row == 1 || row == p.rows || col == 1 || col == p.cols) on_edge = true;
      for (const int step : steps)
        if (land[cell + step] && island[cell + step] < 0) {
          island[cell + step] = id;
          queue.push_back(cell + step);
        }
    }
    const int lines = static_cast<int>(rows.size() + cols.size());
    ringable.push_back(!on_edge && p.water_total >= 3 && lines <= (p.water_total - 3) / 2);
  }
  const auto water = [&](int cell) { return p.initial[cell] != exact::kOutside && !land[cell]; };
  int pinches = 0;
  for (const int cell : p.playing) {
    const int right = cell + 1;
    const int below = cell + p.stride;
    const int corner = below + 1;
    const int pairs[2][4] = {{cell, corner, right, below}, {right, below, cell, corner}};
    for (const auto& [one, other, side, other_side] : pairs) {
      if (island[one] < 0 || island[other] < 0 || !water(side) || !water(other_side)) continue;
      if (island[one] == island[other] || (!ringable[island[one]] && !ringable[island[other]])) ++pinches;
    }
  }
  return pinches;
}

// A model of the clauses without any cut (the water may fall apart): land
// per cell, or nothing when there is none.
std::optional<std::vector<bool>> CutFreeModel(const exact::ExactPuzzle& p, exact::EncodingChoice choice) {
  CaDiCaL::Solver solver;
  solver.set("quiet", 1);
  choice.water = exact::WaterConnectivity::Cuts;
  const std::optional<exact::ClauseEncoding> encoding = exact::EncodeRules(p, p.initial, solver, 1'000'000, choice);
  EXPECT_TRUE(encoding);
  if (!encoding || solver.solve() != 10) return std::nullopt;
  std::vector<bool> land(p.Size(), false);
  for (const int cell : p.playing) land[cell] = solver.val(encoding->land[cell]) > 0;
  return land;
}

// The pinches' clauses forbid those models by themselves, where the cuts
// would otherwise have to find them one by one.
TEST(ClauseEncoding, PinchesForbidWhatConnectedWaterForbids) {
  std::mt19937 rng(1225);
  int with_pinches = 0;
  int without_pinches = 0;
  for (int round = 0; round < 600; ++round) {
    const CellGrid puzzle = round % 2 == 0 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle p = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    for (const bool pinches : {false, true}) {
      exact::EncodingChoice choice;
      choice.pinches = pinches;
      if (const auto land = CutFreeModel(p, choice))
        (pinches ? with_pinches : without_pinches) += ForbiddenPinches(p, *land);
    }
  }
  EXPECT_GT(without_pinches, 0);  // the boards do give such models
  EXPECT_EQ(with_pinches, 0);
}

// How many sides inside the water a model lacks for connected water:
// water - 1 less those it has, when more than none.
int MissingWaterSides(const exact::ExactPuzzle& p, const std::vector<bool>& land) {
  int sides = 0;
  for (const int cell : p.playing) {
    if (land[cell]) continue;
    for (const int next : {cell + 1, cell + p.stride})
      sides += p.initial[next] != exact::kOutside && !land[next] ? 1 : 0;
  }
  return std::max(0, p.water_total - 1 - sides);
}

// Without any cut, the perimeter budget alone forbids the models whose
// water has fewer than water - 1 sides inside it, too few to be connected:
// in a model the islands' perimeters leave the water exactly its sides.
TEST(ClauseEncoding, PerimeterBudgetForbidsWaterTooThinToConnect) {
  std::mt19937 rng(1227);
  int with_budget = 0;
  int without_budget = 0;
  for (int round = 0; round < 600; ++round) {
    const CellGrid puzzle = testing::CrowdedPuzzle(rng);
    const exact::ExactPuzzle p = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    for (const bool budget : {false, true}) {
      exact::EncodingChoice choice;
      choice.perimeter_budget = budget;
      if (const auto land = CutFreeModel(p, choice))
        (budget ? with_budget : without_budget) += MissingWaterSides(p, *land) > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(without_budget, 0);  // the boards do give such models
  EXPECT_EQ(with_budget, 0);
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

// The tuned searches together, in rounds of conflicts: the exhaustive
// answer, and the same solutions whether they take turns on one thread or
// run side by side.
TEST(ClausePortfolio, AgreesWithExhaustiveCountOnAnyThreads) {
  std::mt19937 rng(4242);
  testing::BruteForceCounter brute;
  for (int round = 0; round < 400; ++round) {
    const CellGrid puzzle = round % 3 == 2 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    std::optional<ClauseAnswer> first;
    for (const int workers : {1, 3}) {
      const ClauseAnswer answer = RunPortfolio(exact_puzzle, workers);
      ExpectAgrees(puzzle, answer, brute, context);
      if (::testing::Test::HasFatalFailure()) return;
      if (!first) first = answer;
      ASSERT_EQ(answer.outcome, first->outcome) << context;
      ASSERT_EQ(answer.solutions, first->solutions) << context;
    }
  }
}

// Boards of many clues, where the first search alone gives the pair and
// runs without rounds, the others racing it to a proof: on one thread the
// first runs alone, and the answer and the solutions are the same.
TEST(ClausePortfolio, ManyCluesSameAnswerOnAnyThreads) {
  std::mt19937 rng(515);
  GeneratorOptions options;
  options.max_island = 4;
  int several = 0;
  int many = 0;
  for (int round = 0; round < 12; ++round) {
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(8, 8, rng, options);
    CellGrid puzzle = PuzzleOf(*solution);
    // Every other board loses its first clue, for boards with several solutions.
    const auto drop_first_clue = [&puzzle] {
      for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
          if (puzzle[r][c] > 0) {
            puzzle[r][c] = Empty;
            return;
          }
    };
    if (round % 2 == 1) drop_first_clue();
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 8, 8);
    if (exact::ClausePortfolio::SearchesFor(exact_puzzle) != 3) continue;  // few clues: the case above
    ++many;
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    std::optional<ClauseAnswer> first;
    for (const int workers : {1, 3}) {
      const ClauseAnswer answer = RunPortfolio(exact_puzzle, workers);
      for (const CellGrid& found : answer.solutions) testing::ExpectValidSolution(puzzle, found, context);
      if (!first) first = answer;
      ASSERT_EQ(answer.outcome, first->outcome) << context;
      ASSERT_EQ(answer.solutions, first->solutions) << context;
    }
    several += first->outcome == Outcome::Several ? 1 : 0;
  }
  EXPECT_GT(many, 6);
  EXPECT_GT(several, 0);
}

// The solver pauses between slices instead of starting again, so any
// slicing gives exactly the run of one call: the same outcome and the same
// solutions in the same order.
TEST(ClauseSearch, SlicesGoExactlyAsOneCall) {
  std::mt19937 rng(3131);
  int sliced = 0;
  for (int round = 0; round < 16; ++round) {
    const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 6, 8, 2, 4);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    ClauseSearch whole(exact_puzzle, exact_puzzle.initial, [] { return false; });
    const Outcome expected = whole.Run();
    for (const int budget : {3, 40}) {
      ClauseSearch search(exact_puzzle, exact_puzzle.initial, [] { return false; });
      std::optional<Outcome> outcome;
      int calls = 0;
      while (!outcome) {
        outcome = search.Continue(budget);
        ++calls;
      }
      sliced += calls > 2 ? 1 : 0;
      ASSERT_EQ(*outcome, expected) << context << " budget " << budget;
      ASSERT_EQ(search.Solutions(), whole.Solutions()) << context << " budget " << budget;
    }
  }
  EXPECT_GT(sliced, 8);  // the boards must need several slices to show anything
}

// A search paused between slices and then dropped, or stopped while
// paused, ends at once.
TEST(ClauseSearch, PausedSearchEndsWhenDroppedOrStopped) {
  std::mt19937 rng(88);
  const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 9, 9, 2, 2);
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 9, 9);
  {
    ClauseSearch dropped(exact_puzzle, exact_puzzle.initial, [] { return false; });
    dropped.Continue(1);
  }
  std::atomic<bool> stop{false};
  ClauseSearch stopped(exact_puzzle, exact_puzzle.initial, [&stop] { return stop.load(); });
  if (!stopped.Continue(1)) {
    stop = true;
    EXPECT_EQ(stopped.Continue(1000), Outcome::Stopped);
  }
}

TEST(ClauseSearch, StopsWhenAsked) {
  const CellGrid puzzle = testing::GridFromPicture({"4...", "....", "..1."});
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 3, 4);
  ClauseSearch search(exact_puzzle, exact_puzzle.initial, [] { return true; });
  EXPECT_EQ(search.Run(), Outcome::Stopped);
  EXPECT_TRUE(search.Solutions().empty());
}

TEST(ClauseSearch, DeclinesHugeEncodings) {
  // Five islands that could each reach every cell of a 99x99 board, with
  // land enough to break every 2x2 block of water (so no count rules the
  // board out before the clauses are built).
  CellGrid puzzle(99, 99);
  for (int k = 0; k < 5; ++k) puzzle[1 + 20 * k][1 + 20 * k] = 1000;
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, 99, 99);
  ClauseSearch search(exact_puzzle, exact_puzzle.initial, [] { return false; });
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

// Whose pair a puzzle with several solutions shows is decided by a work
// budget on a one-thread run, never by which method is faster: whatever
// the threads and whenever the clause search starts, the answer is the
// same. A small budget sends many puzzles down the clause search's path.
TEST(CountSolutionsRace, ThePairDependsOnThePuzzleAlone) {
  std::mt19937 rng(909);
  std::uniform_int_distribution<int> side(5, 9);
  std::set<bool> pair_sources;
  for (int round = 0; round < 40; ++round) {
    const int rows = side(rng);
    const int cols = side(rng);
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(rows, cols, rng, GeneratorOptions{});
    CellGrid puzzle = PuzzleOf(*solution);
    // Dropping clues leaves islands free to wander: mostly several solutions.
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        if (puzzle[r][c] > 0 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) puzzle[r][c] = Empty;
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    std::optional<SolutionCount> first_answer;
    for (const int threads : {1, 0}) {
      for (const int after_ms : {0, 5, -1}) {
        SearchLimits limits;
        limits.threads = threads;
        limits.clause_search_after = std::chrono::milliseconds(after_ms);
        limits.pair_work_budget = 20000;
        const SolutionCount count = CountSolutions(puzzle, rows, cols, limits);
        ASSERT_NE(count.kind, SolutionKind::Unknown) << context;
        if (after_ms < 0) {
          // Without the clause search the main search's pair is shown.
          EXPECT_FALSE(count.by_clause_search) << context;
          continue;
        }
        if (count.kind == SolutionKind::Several) pair_sources.insert(count.by_clause_search);
        if (!first_answer) {
          first_answer = count;
          continue;
        }
        ASSERT_EQ(count.kind, first_answer->kind) << context;
        ASSERT_EQ(count.first, first_answer->first) << context;
        ASSERT_EQ(count.second, first_answer->second) << context;
        if (count.kind == SolutionKind::Several) {
          ASSERT_EQ(count.by_clause_search, first_answer->by_clause_search) << context;
        }
      }
    }
  }
  // Both paths were taken, or the test proves less.
  EXPECT_EQ(pair_sources, (std::set<bool>{false, true}));
}

}  // namespace
}  // namespace vardeko
