#include "solver/generator/rule_settling.h"

#include <gtest/gtest.h>

#include <random>

#include "model/board_model.h"
#include "solver/generator/island_sizes.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {
namespace {

struct Settled {
  int clues = 0;
  int ones = 0;
};

// Paints and settles solutions as a generation attempt does, on a fixed
// list of seeds; every settled one is a correct solution the rules prove.
// Settling's outcome is the same on any number of threads; more only
// make a larger board quick enough under the sanitizers.
void SettleSome(int side, int seeds, Settled& total, int threads = 1) {
  BoardModel model;
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    SolutionShape shape;
    shape.max_island = DrawMaxIsland(side, side, rng);
    std::optional<CellGrid> solution;
    std::optional<SolutionEditor> editor;
    // Settling fails now and then; an attempt then starts afresh.
    for (int attempt = 0; attempt < 20 && !editor; ++attempt) {
      solution = PaintSolution(side, side, rng, shape);
      if (!solution) continue;
      editor.emplace(*solution, shape.max_island);
      SettlingLimits limits;
      limits.threads = threads;
      if (!SettleByRules(*editor, rng, nullptr, limits)) editor.reset();
    }
    ASSERT_TRUE(editor) << "seed " << seed;
    EXPECT_TRUE(CellsRulesLeaveOpen(*solution).empty()) << "seed " << seed;
    model.Solved = 0;
    EXPECT_TRUE(model.CheckPosition(side, side, *solution) && model.Solved == 1) << "seed " << seed;
    total.clues += static_cast<int>(editor->Islands().Islands().size());
    for (const IslandMap::Island& island : editor->Islands().Islands()) total.ones += island.cells.size() == 1;
  }
}

// Settling by the rules used to leave about a third of its clues 1s (on
// 13 x 13 as on 20 x 20), more than thinning could bring down to an
// author's share: cuts left pieces of one cell, and the rules love those.
TEST(RuleSettling, LeavesFarFewerOnesThanAThirdOfTheClues) {
  Settled settled;
  SettleSome(13, 5, settled);
  ASSERT_GT(settled.clues, 0);
  EXPECT_LT(static_cast<double>(settled.ones) / settled.clues, 0.25)
      << settled.ones << " 1s in " << settled.clues << " clues";
}

// Past 15 x 15 settling kept about a fifth of its clues 1s: the cuts of
// one step that met on an island left pieces of one cell that no score
// had paid for, and a 1 cost little against the open cells it closes.
TEST(RuleSettling, KeepsOnesToFewPastFifteenByFifteen) {
  Settled settled;
  SettleSome(16, 6, settled, 4);
  ASSERT_GT(settled.clues, 0);
  EXPECT_LT(static_cast<double>(settled.ones) / settled.clues, 1.0 / 6)
      << settled.ones << " 1s in " << settled.clues << " clues";
}

}  // namespace
}  // namespace vardeko
