#include "solver/generator/solution_editor.h"

#include <gtest/gtest.h>

#include <random>

#include "model/board_model.h"
#include "solver/generator/solution_painter.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;
using testing::GridText;

bool IsCorrectSolution(const CellGrid& solution) {
  BoardModel model;
  // Cleared first, so that a 1 read below can only come from this check.
  model.Solved = 0;
  return model.CheckPosition(solution.Rows(), solution.Cols(), solution) && model.Solved == 1;
}

// Random changes of every kind on random solutions: each one made leaves a
// correct solution within the island limit, each one refused leaves the
// grid as it was.
TEST(SolutionEditor, EveryChangeKeepsTheSolutionCorrect) {
  std::mt19937 rng(77);
  for (int board = 0; board < 40; ++board) {
    const int rows = 2 + static_cast<int>(rng() % 9), cols = 2 + static_cast<int>(rng() % 9);
    SolutionShape shape;
    shape.max_island = 2 + static_cast<int>(rng() % 7);
    std::optional<CellGrid> solution;
    while (!solution) solution = PaintSolution(rows, cols, rng, shape);
    SolutionEditor editor(*solution, shape.max_island);
    for (int change = 0; change < 150; ++change) {
      const int cell = solution->Index(1 + static_cast<int>(rng() % rows), 1 + static_cast<int>(rng() % cols));
      const CellGrid before = *solution;
      bool made = false;
      switch (rng() % 6) {
        case 0: made = editor.Grow(cell); break;
        case 1: made = editor.Merge(cell); break;
        case 2: made = editor.AddIsland(cell); break;
        case 3: made = editor.Shrink(cell, rng); break;
        case 4: made = editor.MoveClue(cell); break;
        case 5: made = editor.Cut(cell, rng); break;
      }
      if (!made) {
        ASSERT_EQ(*solution, before);
        continue;
      }
      ASSERT_TRUE(IsCorrectSolution(*solution)) << GridText(before) << "->\n" << GridText(*solution);
      for (const IslandMap::Island& island : editor.Islands().Islands())
        ASSERT_LE(static_cast<int>(island.cells.size()), shape.max_island);
    }
  }
}

TEST(SolutionEditor, ChangesDoWhatTheyName) {
  const std::vector<std::string> start = {
      "2o~1~",
      "~~~~~",
      "3~2o~",
      "o~~~~",
      "o~1~1",
  };
  enum Kind { Grow, Merge, AddIsland, Shrink, MoveClue, Cut };
  struct Case {
    const char* name;
    Kind kind;
    int row, col;
    int max_island;
    std::vector<std::string> after;  // empty: refused
  };
  const Case cases[] = {
      {"the lower right 1 grows", Grow, 4, 5, 9, {"2o~1~", "~~~~~", "3~2o~", "o~~~o", "o~1~2"}},
      {"no growth between two islands", Grow, 2, 1, 9, {}},
      {"no growth that cuts off water", Grow, 2, 2, 9, {}},
      {"the 2 and the 3 join, keeping the larger clue", Merge, 2, 1, 9, {"oo~1~", "o~~~~", "6~2o~", "o~~~~", "o~1~1"}},
      {"no join past the largest island", Merge, 2, 1, 5, {}},
      {"no new island that cuts off water", AddIsland, 2, 5, 9, {}},
      {"no new island beside another", AddIsland, 2, 3, 9, {}},
      {"the 3 falls into two 1s", Shrink, 4, 1, 9, {"2o~1~", "~~~~~", "1~2o~", "~~~~~", "1~1~1"}},
      {"no water that closes a pool", Shrink, 3, 4, 9, {}},
      {"the clue moves within its island", MoveClue, 1, 2, 9, {"o2~1~", "~~~~~", "3~2o~", "o~~~~", "o~1~1"}},
      {"a cut that can neither grow nor drown its pieces leaves 1s", Cut, 4, 1, 9,
       {"2o~1~", "~~~~~", "1~2o~", "~~~~~", "1~1~1"}},
  };
  for (const Case& test : cases) {
    CellGrid solution = GridFromPicture(start);
    ASSERT_TRUE(IsCorrectSolution(solution));
    SolutionEditor editor(solution, test.max_island);
    std::mt19937 rng(1);
    const int cell = solution.Index(test.row, test.col);
    bool made = false;
    switch (test.kind) {
      case Grow: made = editor.Grow(cell); break;
      case Merge: made = editor.Merge(cell); break;
      case AddIsland: made = editor.AddIsland(cell); break;
      case Shrink: made = editor.Shrink(cell, rng); break;
      case MoveClue: made = editor.MoveClue(cell); break;
      case Cut: made = editor.Cut(cell, rng); break;
    }
    EXPECT_EQ(made, !test.after.empty()) << test.name;
    EXPECT_EQ(solution, GridFromPicture(test.after.empty() ? start : test.after)) << test.name << "\n" << GridText(solution);
  }
}

// Shrink leaves the corner cell of the 4 as a new island of 1; Cut drowns
// it, since no growth fits and the water stays free of pools.
TEST(SolutionEditor, CutDrownsALoneCellThatShrinkLeavesAsA1) {
  const std::vector<std::string> start = {
      "oo~1",
      "~o~~",
      "~4~2",
      "~~~o",
  };
  struct Case {
    bool cut;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {false, {"1~~1", "~o~~", "~2~2", "~~~o"}},
      {true, {"~~~1", "~o~~", "~2~2", "~~~o"}},
  };
  for (const Case& test : cases) {
    CellGrid solution = GridFromPicture(start);
    ASSERT_TRUE(IsCorrectSolution(solution));
    SolutionEditor editor(solution, 9);
    std::mt19937 rng(1);
    const int cell = solution.Index(1, 2);
    ASSERT_TRUE(test.cut ? editor.Cut(cell, rng) : editor.Shrink(cell, rng));
    EXPECT_EQ(solution, GridFromPicture(test.after)) << (test.cut ? "cut" : "shrink") << "\n" << GridText(solution);
    EXPECT_TRUE(IsCorrectSolution(solution));
  }
}

}  // namespace
}  // namespace vardeko
