// Where no thread can be had (a build without threads, or a system out of
// them), every search does its work on the calling thread and still gives
// the right answer.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "solver/exact/clause_portfolio.h"
#include "solver/exact/clause_search.h"
#include "solver/exact/cube_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_count.h"
#include "solver/exact/solution_search.h"
#include "solver/thread_launch.h"
#include "io/puzzle_file.h"
#include "io/text_lines.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using exact::SearchOutcome;

SearchOutcome Expected(int count) {
  return count == 0 ? SearchOutcome::None : count == 1 ? SearchOutcome::One : SearchOutcome::Several;
}

SolutionKind ExpectedKind(int count) {
  return count == 0 ? SolutionKind::None : count == 1 ? SolutionKind::One : SolutionKind::Several;
}

TEST(NoThreads, ThreadStartsAreRefusedWhileTheTestAsksSo) {
  std::thread thread;
  {
    const RefuseThreadsForTest no_threads;
    EXPECT_FALSE(StartThread(thread, [] {}));
    TaskThread task;
    EXPECT_FALSE(task.Start([] {}));
    EXPECT_FALSE(task.Started());
  }
  ASSERT_TRUE(StartThread(thread, [] {}));
  thread.join();
  TaskThread task;
  bool ran = false;
  ASSERT_TRUE(task.Start([&ran] { ran = true; }));
  task.Get();
  EXPECT_TRUE(ran);
}

TEST(NoThreads, TaskThreadHandsBackWhatItsWorkThrew) {
  TaskThread task;
  ASSERT_TRUE(task.Start([] { throw std::runtime_error("stopped"); }));
  EXPECT_THROW(task.Get(), std::runtime_error);
}

// Each search asked for many threads answers as the exhaustive count does.
TEST(NoThreads, EverySearchAnswersOnTheCallingThread) {
  const RefuseThreadsForTest no_threads;
  std::mt19937 rng(777);
  testing::BruteForceCounter brute;
  for (int round = 0; round < 40; ++round) {
    const CellGrid puzzle = round % 2 == 1 ? testing::SparsePuzzle(rng) : testing::RandomPuzzle(rng);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    const int expected = brute.Count(puzzle, 2);

    SearchLimits many;
    many.threads = 8;
    many.helpers_after = std::chrono::milliseconds(0);
    many.clause_search_after = std::chrono::milliseconds(0);
    const SolutionCount count = CountSolutions(puzzle, puzzle.Rows(), puzzle.Cols(), many);
    ASSERT_EQ(count.kind, ExpectedKind(expected)) << context;

    exact::SolutionSearch search(exact_puzzle, many);
    search.Run();
    ASSERT_FALSE(search.Stopped()) << context;
    ASSERT_EQ(search.Solutions().size(), static_cast<std::size_t>(expected)) << context;

    exact::CubeSearch cubes(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, {}, 4);
    const SearchOutcome cube_outcome = cubes.Run();
    ASSERT_EQ(cube_outcome, expected < 2 ? Expected(expected) : SearchOutcome::Stopped) << context;

    exact::ClausePortfolio portfolio(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, 4, 4);
    ASSERT_EQ(portfolio.Run(), Expected(expected)) << context;
    ASSERT_EQ(portfolio.Solutions().size(), static_cast<std::size_t>(expected)) << context;
  }
}

// Boards of few big clues, where the clause searches run in rounds and
// any of them may give the pair: without threads the solvers run on
// through their rounds as with them, so the answer and the pair are the same.
TEST(NoThreads, ClauseSearchesInRoundsGiveTheThreadedAnswer) {
  std::mt19937 rng(3131);
  int several = 0;
  for (int round = 0; round < 12; ++round) {
    const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 7, 9, 2, 4);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    const std::string context = "round " + std::to_string(round) + "\n" + testing::GridText(puzzle);
    exact::ClausePortfolio threaded(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, 3);
    const SearchOutcome expected = threaded.Run();
    const RefuseThreadsForTest no_threads;
    exact::ClausePortfolio alone(exact_puzzle, exact_puzzle.initial, nullptr, [] { return false; }, 3);
    ASSERT_EQ(alone.Run(), expected) << context;
    ASSERT_EQ(alone.Solutions(), threaded.Solutions()) << context;
    several += expected == SearchOutcome::Several ? 1 : 0;
  }
  EXPECT_GT(several, 2);
}

// The board of few clues where the pair used to differ: the count without
// threads runs the clause searches on the calling thread and shows the
// pair that the threaded count shows.
TEST(NoThreads, CountShowsTheThreadedPair) {
  TextLines lines;
  lines.LoadFromFile(std::string(VARDEKO_SOURCE_DIR) + "/bench/puzzles/few_clues/several-10x10-13-14.vdk");
  const PuzzleFileContents board = *ReadPuzzleLines(lines).contents;
  SearchLimits limits;
  limits.threads = 4;
  const SolutionCount threaded = CountSolutions(board.Puzzle, board.Rows, board.Cols, limits);
  ASSERT_EQ(threaded.kind, SolutionKind::Several);
  const RefuseThreadsForTest no_threads;
  const SolutionCount alone = CountSolutions(board.Puzzle, board.Rows, board.Cols, limits);
  EXPECT_EQ(alone.kind, SolutionKind::Several);
  EXPECT_EQ(alone.by_clause_search, threaded.by_clause_search);
  EXPECT_EQ(alone.first, threaded.first);
  EXPECT_EQ(alone.second, threaded.second);
}

// A clause search given slices but no paced thread runs ahead on its first
// slice; with no limit set on that run it answers as one call does.
TEST(NoThreads, ASlicedClauseSearchWithoutALimitAnswersAsOneCall) {
  RefuseThreadsForTest refuse;
  std::mt19937 rng(3131);
  for (int round = 0; round < 4; ++round) {
    const CellGrid puzzle = testing::FewBigCluesPuzzle(rng, 6, 8, 2, 4);
    const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, puzzle.Rows(), puzzle.Cols());
    exact::ClauseSearch whole(exact_puzzle, exact_puzzle.initial, [] { return false; });
    const exact::ClauseSearch::Outcome expected = whole.Run();
    exact::ClauseSearch sliced(exact_puzzle, exact_puzzle.initial, [] { return false; });
    std::optional<exact::ClauseSearch::Outcome> outcome;
    while (!outcome) outcome = sliced.Continue(3);
    EXPECT_EQ(*outcome, expected) << testing::GridText(puzzle);
    EXPECT_EQ(sliced.Solutions(), whole.Solutions());
  }
}

}  // namespace
}  // namespace vardeko
