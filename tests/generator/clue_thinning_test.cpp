#include "solver/generator/clue_thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/board_model.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/rule_settling.h"
#include "solver/generator/solution_generator.h"
#include "solver/generator/solution_painter.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridText;

bool IsCorrectSolution(const CellGrid& solution) {
  BoardModel model;
  model.Solved = 0;
  return model.CheckPosition(solution.Rows(), solution.Cols(), solution) && model.Solved == 1;
}

int IslandCount(const CellGrid& solution) { return static_cast<int>(IslandMap(solution).Islands().size()); }

int OnesCount(const CellGrid& solution) {
  return static_cast<int>(std::count(solution.data(), solution.data() + solution.size(), Cell{1}));
}

int LandCount(const CellGrid& solution) {
  int land = 0;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) land += IsLand(solution[r][c]) ? 1 : 0;
  return land;
}

CellGrid SettledSolution(int size, std::mt19937& rng) {
  for (;;) {
    SolutionShape shape;
    shape.max_island = DefaultMaxIsland(size, size);
    std::optional<CellGrid> solution = PaintSolution(size, size, rng, shape);
    if (!solution) continue;
    SolutionEditor editor(*solution, shape.max_island);
    if (SettleByRules(editor, rng, nullptr)) return *solution;
  }
}

// Counting the open cells in a window never finds more than the whole
// board has: outside it the solution's values only help the rules.
TEST(RuleSettling, AWindowNeverLeavesMoreCellsOpen) {
  std::mt19937 rng(3);
  SolutionShape shape;
  for (int board = 0; board < 10; ++board) {
    std::optional<CellGrid> solution;
    while (!solution) solution = PaintSolution(9, 9, rng, shape);
    const std::vector<int> open = CellsRulesLeaveOpen(*solution);
    const std::vector<int> window = CellsNearChange(*solution, {solution->Index(5, 5)});
    for (int cell : CellsRulesLeaveOpen(*solution, window)) {
      EXPECT_NE(std::find(open.begin(), open.end(), cell), open.end()) << GridText(*solution);
      EXPECT_NE(std::find(window.begin(), window.end(), cell), window.end());
    }
  }
}

// Settles 20 painted 8 x 8 boards without new clues, with or without
// splits, and checks what holds either way: the solution stays correct,
// no settling adds an island (without splits) or an island of 1 (with
// them), and one that succeeds leaves the rules nothing open.
struct RepairRun {
  int repaired = 0;  // boards the settling proved
  int split = 0;     // boards that ended with more islands
};

RepairRun RepairPaintedBoards(bool may_split) {
  std::mt19937 rng(8);
  SolutionShape shape;
  RepairRun run;
  for (int board = 0; board < 20; ++board) {
    std::optional<CellGrid> solution;
    while (!solution) solution = PaintSolution(8, 8, rng, shape);
    const int islands = IslandCount(*solution), ones = OnesCount(*solution);
    SolutionEditor editor(*solution, shape.max_island);
    SettlingLimits limits;
    limits.may_add_clues = false;
    limits.may_split = may_split;
    limits.threads = 2;
    const bool settled = SettleByRules(editor, rng, nullptr, limits);
    EXPECT_TRUE(IsCorrectSolution(*solution)) << GridText(*solution);
    if (may_split) {
      EXPECT_LE(OnesCount(*solution), ones) << GridText(*solution);
    } else {
      EXPECT_LE(IslandCount(*solution), islands) << GridText(*solution);
    }
    if (settled) {
      ++run.repaired;
      EXPECT_TRUE(CellsRulesLeaveOpen(*solution).empty()) << GridText(*solution);
    }
    run.split += IslandCount(*solution) > islands;
  }
  return run;
}

// Settling without new clues repairs a position the rules cannot finish,
// or gives up, but never starts or splits an island on the way.
TEST(RuleSettling, WithoutNewCluesNoIslandIsAdded) { EXPECT_GT(RepairPaintedBoards(false).repaired, 0); }

// A repair may trade a 1 for a larger island's split: settling without
// new clues but with splits may add islands, but no island of 1.
TEST(RuleSettling, ASplitAddsNoIslandOfOne) { EXPECT_GT(RepairPaintedBoards(true).split, 0); }

// Thinning with the rules and repairs: every solution it keeps is the
// only one of its puzzle and the rules finish it; none has more clues
// than the one before, and one with as many has more land or is a side
// step of a moved clue or a trimmed cell.
TEST(ClueThinning, EverySolutionKeptIsProvedAndNoneHasMoreClues) {
  std::mt19937 rng(21);
  for (int board = 0; board < 3; ++board) {
    ThinningGoal goal;
    // The share of land is kept within the goal, so the start must be.
    CellGrid solution = SettledSolution(10, rng);
    while (LandCount(solution) < static_cast<int>(goal.min_land * 100)) solution = SettledSolution(10, rng);
    SolutionEditor editor(solution, DefaultMaxIsland(10, 10));
    goal.reasoning = Reasoning::Rules;
    goal.repair_open = 30;
    goal.threads = 2;
    CellGrid before = solution;
    const std::vector<CellGrid> kept = ThinClues(editor, goal, rng, nullptr);
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(IslandCount(kept.back()), IslandCount(before));
    for (const CellGrid& next : kept) {
      ASSERT_TRUE(IsCorrectSolution(next)) << GridText(next);
      EXPECT_TRUE(CellsRulesLeaveOpen(next).empty()) << GridText(next);
      const SolutionCount count = CountSolutions(PuzzleOf(next), 10, 10, SearchLimits{});
      ASSERT_EQ(count.kind, SolutionKind::One) << GridText(next);
      EXPECT_EQ(count.first, next);
      EXPECT_LE(IslandCount(next), IslandCount(before)) << GridText(before) << "->\n" << GridText(next);
      EXPECT_GE(LandCount(next), static_cast<int>(goal.min_land * 100));
      before = next;
    }
  }
}

}  // namespace
}  // namespace vardeko
