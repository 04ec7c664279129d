// The grade bounds at their edges: small puzzles of exactly one solution
// whose explanation ends at the last Easy level or just above it, and
// whose longest trial is just short enough for Medium or just too long.
#include "solver/generator/difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "solver/exact/solution_count.h"
#include "solver/hints/hint.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;

// The hardest level the explanation without trials reaches; 0 when it
// does not finish the puzzle.
int HardestPlainLevel(const CellGrid& puzzle) {
  HintOptions plain;
  plain.max_level = hints::kLastPlainLevel;
  const Explanation explanation = Explain(puzzle, puzzle.Rows(), puzzle.Cols(), plain);
  return explanation.solved ? explanation.hardest_level : 0;
}

// The links of the longest trial when the plain rules' trials finish the
// puzzle; -1 when they do not.
int LongestTrial(const CellGrid& puzzle) {
  HintOptions trials;
  trials.max_level = hints::LevelOf(hints::Rule::Trial);
  const Explanation explanation = Explain(puzzle, puzzle.Rows(), puzzle.Cols(), trials);
  if (!explanation.solved) return -1;
  int longest = 0;
  for (const HintStep& step : explanation.steps)
    if (step.rule == hints::Rule::Trial) longest = std::max(longest, static_cast<int>(step.chain.size()));
  return longest;
}

// What puts each puzzle at its edge: the hardest level without trials, or
// 0 when those levels do not finish it, and then its longest trial.
struct GradeCase {
  const char* edge;
  std::vector<std::string> puzzle;
  int hardest_plain_level;
  int longest_trial;  // -1: the trials do not finish it either
  Difficulty grade;
};

// Above the last Easy level the water room never ends a puzzle: it is the
// first to decide a cell only once all the land is placed, and then the
// easiest levels decide the rest. The land count ended none of thousands
// of small random puzzles, so the edge above is the level after those two.
const GradeCase kGradeCases[] = {
    {"ends on the last Easy level", {"....", ".1..", "....", ".5.."}, hints::LevelOf(hints::Rule::CutOff), 0,
     Difficulty::Easy},
    {"ends on the first level above Easy", {"....", "....", "....", ".1.6"},
     hints::LevelOf(hints::Rule::IslandCovers), 0, Difficulty::Medium},
    {"trials of the longest short chain", {".....", "...4.", ".....", "..3.3", "....."}, 0, 8, Difficulty::Medium},
    {"a trial one link longer", {".....", "...4.", ".....", "..4.3", "....."}, 0, 9, Difficulty::Hard},
    {"no trial of the plain rules finishes it", {"6....", ".....", ".....", "....8", "3...."}, 0, -1,
     Difficulty::Hard},
};

TEST(Difficulty, GradesPuzzlesAtTheEdgesOfTheirBounds) {
  for (const GradeCase& test : kGradeCases) {
    const CellGrid puzzle = GridFromPicture(test.puzzle);
    const int rows = puzzle.Rows(), cols = puzzle.Cols();
    ASSERT_EQ(CountSolutions(puzzle, rows, cols, SearchLimits{}).kind, SolutionKind::One) << test.edge;
    // The fixture still sits where its name says.
    ASSERT_EQ(HardestPlainLevel(puzzle), test.hardest_plain_level) << test.edge;
    if (test.hardest_plain_level == 0) {
      ASSERT_EQ(LongestTrial(puzzle), test.longest_trial) << test.edge;
    }

    EXPECT_EQ(DifficultyName(GradePuzzle(puzzle, rows, cols)), DifficultyName(test.grade)) << test.edge;
    // The one explanation the generator grades by agrees, with the
    // solution given or not.
    const CellGrid solution = CountSolutions(puzzle, rows, cols, SearchLimits{}).first;
    for (const CellGrid* known : {static_cast<const CellGrid*>(nullptr), &solution}) {
      const TrialLoad load = TrialLoadOf(puzzle, rows, cols, known);
      EXPECT_EQ(DifficultyName(load.grade), DifficultyName(test.grade)) << test.edge;
      EXPECT_EQ(load.solved, test.longest_trial >= 0) << test.edge;
      if (test.longest_trial >= 0) {
        EXPECT_EQ(load.longest_chain, test.longest_trial) << test.edge;
        EXPECT_EQ(load.long_trial, test.grade == Difficulty::Hard) << test.edge;
      }
      EXPECT_EQ(load.trial_steps > 0, test.longest_trial > 0) << test.edge;
    }
    const std::optional<Difficulty> plain = PlainGrade(puzzle, rows, cols);
    if (test.hardest_plain_level == 0) {
      EXPECT_FALSE(plain.has_value()) << test.edge;
    } else {
      EXPECT_EQ(plain, test.grade) << test.edge;
    }
    EXPECT_EQ(PlainLevelsSolve(puzzle, rows, cols, Difficulty::Easy), test.grade == Difficulty::Easy) << test.edge;
    EXPECT_EQ(PlainLevelsSolve(puzzle, rows, cols, Difficulty::Medium), test.hardest_plain_level != 0)
        << test.edge;
    EXPECT_TRUE(PlainLevelsSolve(puzzle, rows, cols, Difficulty::Hard)) << test.edge;
  }
}

// A bound on the load ends the explanation at the first trial past it,
// which only then reports beyond; a bound the puzzle keeps within changes
// nothing.
TEST(Difficulty, ABoundedLoadStopsAtTheFirstTrialPastTheBound) {
  const CellGrid puzzle = GridFromPicture({".....", "...4.", ".....", "..4.3", "....."});
  const int rows = puzzle.Rows(), cols = puzzle.Cols();
  const TrialLoad whole = TrialLoadOf(puzzle, rows, cols);
  ASSERT_TRUE(whole.solved);
  ASSERT_EQ(whole.longest_chain, 9);
  ASSERT_GE(whole.trial_steps, 1);

  const TrialLoad within = TrialLoadOf(puzzle, rows, cols, nullptr, nullptr, {whole.trial_steps, whole.longest_chain});
  EXPECT_FALSE(within.beyond);
  EXPECT_TRUE(within.solved);
  EXPECT_EQ(within.trial_steps, whole.trial_steps);
  EXPECT_EQ(DifficultyName(within.grade), "Hard");

  const TrialLoad chain_too_long = TrialLoadOf(puzzle, rows, cols, nullptr, nullptr, {0, 8});
  EXPECT_TRUE(chain_too_long.beyond);
  EXPECT_FALSE(chain_too_long.solved);
  EXPECT_EQ(chain_too_long.longest_chain, 9);
  // Cut short, it still tells that the trial it stopped at is a long one.
  EXPECT_TRUE(chain_too_long.long_trial);

  if (whole.trial_steps > 1) {
    const TrialLoad too_many = TrialLoadOf(puzzle, rows, cols, nullptr, nullptr, {whole.trial_steps - 1, 0});
    EXPECT_TRUE(too_many.beyond);
    EXPECT_FALSE(too_many.solved);
    EXPECT_EQ(too_many.trial_steps, whole.trial_steps);
  }
}

}  // namespace
}  // namespace vardeko
