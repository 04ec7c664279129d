// The hint as the window and the command line ask for it: mistakes and
// the count first, then the step; and explanations from the clues.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "solver/exact/count_report.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/solution_generator.h"
#include "solver/hints/hint.h"
#include "tests/exact/brute_force_counter.h"
#include "tests/exact/random_puzzles.h"
#include "tests/hints/hint_fixture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;
using testing::PuzzleOfPicture;

// Splits one picture into the two grids FindHint takes: the puzzle gets the clues and Border
// cells, the position keeps the marks as well.
Hint HintFor(const std::vector<std::string>& picture, const HintOptions& options = {}) {
  const CellGrid board = GridFromPicture(picture);
  return FindHint(PuzzleOfPicture(board), board, board.Rows(), board.Cols(), options);
}

// "4..", "...", "1..": its one solution is 4oo / ~~o / 1~~.
const std::vector<std::string> kPuzzle = {"4..", "...", "1.."};

TEST(Hint, TheFirstWrongMarkComesFirst) {
  // (1,3) is right; (2,2) and (3,3) are wrong, (2,2) first in row-major order.
  const Hint hint = HintFor({"4.o", ".o.", "1.o"});
  ASSERT_EQ(hint.kind, HintKind::Mistake);
  EXPECT_EQ(hint.step.cell, (HintCell{2, 2}));
  EXPECT_FALSE(hint.step.land);
  EXPECT_EQ(hint.sentence, "Row 2, column 2 should be water.");
  // The opposite mistake: water where the solution has land.
  const Hint land = HintFor({"4.~", "...", "1.."});
  ASSERT_EQ(land.kind, HintKind::Mistake);
  EXPECT_EQ(land.sentence, "Row 1, column 3 should be land.");
}

TEST(Hint, RightMarksGetTheNextStep) {
  const Hint hint = HintFor({"4o.", "...", "1.."});
  ASSERT_EQ(hint.kind, HintKind::Step);
  EXPECT_EQ(hint.step.rule, hints::Rule::CompleteIsland);
  EXPECT_EQ(hint.step.cell, (HintCell{2, 1}));
  EXPECT_FALSE(hint.step.land);
  // The reason is the clue cell of the finished island, the 1 at (3,1).
  EXPECT_EQ(hint.step.reasons, (std::vector<HintCell>{{3, 1}}));
  EXPECT_EQ(hint.sentence, "Row 2, column 1 is water: the island of the 1 in row 3, column 1 is complete.");
}

TEST(Hint, PuzzlesWithoutExactlyOneSolutionGiveNoStep) {
  struct Case {
    std::vector<std::string> picture;
    HintKind kind;
  };
  const Case cases[] = {
      {{".2."}, HintKind::SeveralSolutions},
      {{"1.", ".1"}, HintKind::NoSolution},
  };
  for (const Case& test : cases) {
    const CellGrid board = GridFromPicture(test.picture);
    // These pictures hold no marks, so the board can be counted as the puzzle itself.
    const SolutionCount count = CountSolutions(board, board.Rows(), board.Cols(), SearchLimits{});
    const Hint hint = HintFor(test.picture);
    EXPECT_EQ(hint.kind, test.kind) << test.picture[0];
    // In the words of Check Puzzle.
    EXPECT_EQ(hint.sentence, CountReport(count, board.Rows(), board.Cols()));
  }
  // The loop only shows that the two texts agree; this fixes the wording itself.
  EXPECT_EQ(HintFor({".2."}).sentence, "This puzzle has more than one solution. Row 1, column 1 can be land or water.");
}

TEST(Hint, ASolvedBoardIsSolved) {
  EXPECT_EQ(HintFor({"4oo", "~~o", "1~~"}).kind, HintKind::Solved);
}

TEST(Hint, WithNoStepItOffersACellOfTheSolution) {
  // Nothing on this board is as easy as a complete island.
  const Hint hint = HintFor({"2..", "...", "2.."}, {.max_level = hints::LevelOf(hints::Rule::CompleteIsland)});
  ASSERT_EQ(hint.kind, HintKind::NoStep);
  EXPECT_EQ(hint.step.cell, (HintCell{1, 2}));
  EXPECT_TRUE(hint.step.land);
  EXPECT_EQ(hint.sentence, "No short chain of the rules decides any cell. In the solution, row 1, column 2 is land.");
}

// No plain rule decides this position, so a step needs a trial.
TEST(Hint, ACancelledTrialGivesUp) {
  const CellGrid board = GridFromPicture({"~~.2", "..~.", ".3.~"});
  const CellGrid puzzle = PuzzleOfPicture(board);
  // Counted beforehand without the cancel flag, so cancelling can only affect the search for a
  // step.
  const SolutionCount count = CountSolutions(puzzle, 3, 4, SearchLimits{});
  std::atomic<bool> cancel{true};
  const Hint hint = FindHint(puzzle, board, 3, 4, count, {.cancel = &cancel});
  EXPECT_EQ(hint.kind, HintKind::Unknown);
  // The same call without the flag finds a step, which shows that the cancel caused the Unknown
  // above.
  EXPECT_EQ(FindHint(puzzle, board, 3, 4, count).kind, HintKind::Step);
}

// Every step of an explanation must hold in the puzzle's only solution,
// and the ladder should finish nearly every small puzzle.
TEST(Explain, GeneratedPuzzlesAreExplainedSoundly) {
  std::mt19937 rng(20240612);
  int explained = 0;
  int solved = 0;
  // Only puzzles with exactly one solution count towards the 24; clues taken from a generated
  // solution may allow others, and those are skipped.
  while (explained < 24) {
    const int rows = std::uniform_int_distribution<int>(4, 7)(rng);
    const int cols = std::uniform_int_distribution<int>(4, 7)(rng);
    const std::optional<CellGrid> solution = GenerateSolution(rows, cols, rng, GeneratorOptions{});
    if (!solution) continue;
    const CellGrid puzzle = PuzzleOf(*solution);
    if (CountSolutions(puzzle, rows, cols, {.threads = 1}).kind != SolutionKind::One) continue;
    ++explained;
    const Explanation explanation = Explain(puzzle, rows, cols);
    EXPECT_FALSE(explanation.broken);
    CellGrid board = puzzle;
    int hardest = 0;
    for (const HintStep& step : explanation.steps) {
      // The steps are replayed from the clues, so each must decide a cell that no earlier step has
      // filled.
      ASSERT_EQ(board[step.cell.row][step.cell.col], Empty) << step.sentence;
      ASSERT_EQ(IsLand((*solution)[step.cell.row][step.cell.col]), step.land) << step.sentence;
      board[step.cell.row][step.cell.col] = step.land ? Land : Water;
      hardest = std::max(hardest, step.Level());
    }
    EXPECT_EQ(explanation.hardest_level, hardest);
    if (explanation.solved) {
      ++solved;
      // An explanation that says solved must have filled the whole board.
      EXPECT_EQ(board, *solution);
    }
  }
  // Up to two of the 24 may stay unsolved, since the rules need not finish every puzzle; a wrong
  // step is never tolerated.
  EXPECT_GE(solved, 22);
}

// Puzzles with no solution or many: a step must hold in every solution,
// and only a puzzle without one may be found broken.
TEST(Explain, StepsHoldInEverySolution) {
  std::mt19937 rng(7);
  testing::BruteForceCounter brute;
  for (int round = 0; round < 300; ++round) {
    const CellGrid puzzle = round % 2 ? testing::RandomPuzzle(rng) : testing::SparsePuzzle(rng);
    const int solutions = brute.Count(puzzle, 1000);
    const Explanation explanation = Explain(puzzle, puzzle.Rows(), puzzle.Cols());
    // Broken is a claim that no solution exists, so a single solution found by brute force refutes
    // it.
    if (explanation.broken) {
      EXPECT_EQ(solutions, 0) << testing::GridText(puzzle);
      continue;
    }
    for (const HintStep& step : explanation.steps)
      for (const CellGrid& solution : brute.Solutions())
        ASSERT_EQ(IsLand(solution[step.cell.row][step.cell.col]), step.land)
            << step.sentence << "\n" << testing::GridText(puzzle);
    // Steps hold in every solution, so a board they fill completely leaves no room for a second
    // one. A unique puzzle left unsolved is no failure.
    if (explanation.solved) {
      EXPECT_EQ(solutions, 1) << testing::GridText(puzzle);
    }
  }
}

}  // namespace
}  // namespace vardeko
