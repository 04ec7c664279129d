// What made puzzles look like, beside people's: few 1s among the clues, and
// clue layouts symmetric under a half turn when asked for.
#include <gtest/gtest.h>

#include <string>

#include "solver/exact/solution_count.h"
#include "solver/generator/difficulty.h"
#include "tests/generator/generate_request.h"
#include "solver/generator/puzzle_generator.h"

namespace vardeko {
namespace {

using testing::Request;

// People's puzzles have about one 1 in ten clues; settling by the rules
// used to make a third of all clues 1s. Over a fixed list of seeds the
// share stays far below that third.
TEST(PuzzleLooks, OnesAreFarFewerThanAThirdOfTheClues) {
  int clues = 0, ones = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed)
    for (const GenerateRequest& request :
         {Request(10, 10, Difficulty::Easy, seed), Request(10, 10, Difficulty::Medium, seed),
          Request(12, 12, Difficulty::Easy, seed)}) {
      const GenerateOutcome outcome = GeneratePuzzle(request);
      ASSERT_TRUE(outcome.made) << "seed " << seed;
      const CellGrid& puzzle = outcome.made->puzzle;
      for (int r = 1; r <= request.rows; ++r)
        for (int c = 1; c <= request.cols; ++c)
          if (IsClue(puzzle[r][c])) {
            ++clues;
            ones += puzzle[r][c] == 1;
          }
    }
  ASSERT_GT(clues, 0);
  EXPECT_LT(static_cast<double>(ones) / clues, 0.22) << ones << " 1s in " << clues << " clues";
}

// A Hard puzzle need not be a grind: people's puzzles that need trials
// need about five on boards up to 15 x 15, each short enough to follow.
// A made one asks at most twice that, none longer than 14 links, and its
// grade comes from a long trial that finishes it, not from the ladder
// being stuck.
TEST(PuzzleLooks, HardPuzzlesAskAFewTrialsOfBoundedLength) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const GenerateOutcome outcome = GeneratePuzzle(Request(10, 10, Difficulty::Hard, seed));
    ASSERT_TRUE(outcome.made) << "seed " << seed;
    const TrialLoad load = TrialLoadOf(outcome.made->puzzle, 10, 10);
    EXPECT_EQ(load.grade, Difficulty::Hard) << "seed " << seed;
    EXPECT_TRUE(load.solved) << "seed " << seed;
    EXPECT_LE(load.trial_steps, 10) << "seed " << seed;
    EXPECT_LE(load.longest_chain, 14) << "seed " << seed;
  }
}

// With half-turn symmetry every clue cell's image is a clue cell, on even
// and odd sides and on boards that are not square, for every grade; the
// puzzle is still unique and of the grade asked for.
TEST(PuzzleLooks, HalfTurnSymmetryPutsAClueOnEveryClueCellsImage) {
  struct Case {
    int rows, cols;
    Difficulty difficulty;
  };
  const Case cases[] = {{7, 7, Difficulty::Easy},   {8, 8, Difficulty::Medium}, {9, 12, Difficulty::Easy},
                        {10, 10, Difficulty::Hard}, {6, 9, Difficulty::Medium}};
  for (const Case& test : cases)
    for (std::uint64_t seed : {1, 2}) {
      GenerateRequest request = Request(test.rows, test.cols, test.difficulty, seed);
      request.symmetry = Symmetry::HalfTurn;
      const std::string name = DifficultyName(test.difficulty) + " " + std::to_string(test.rows) + "x" +
                               std::to_string(test.cols) + " seed " + std::to_string(seed);
      const GenerateOutcome outcome = GeneratePuzzle(request);
      ASSERT_TRUE(outcome.made) << name;
      const CellGrid& puzzle = outcome.made->puzzle;
      for (int r = 1; r <= test.rows; ++r)
        for (int c = 1; c <= test.cols; ++c)
          if (IsClue(puzzle[r][c])) {
            EXPECT_TRUE(IsClue(puzzle[test.rows + 1 - r][test.cols + 1 - c])) << name << " at " << r << "," << c;
          }
      EXPECT_EQ(GradePuzzle(puzzle, test.rows, test.cols), test.difficulty) << name;
      const SolutionCount count = CountSolutions(puzzle, test.rows, test.cols, SearchLimits{});
      EXPECT_EQ(count.kind, SolutionKind::One) << name;
    }
}

}  // namespace
}  // namespace vardeko
