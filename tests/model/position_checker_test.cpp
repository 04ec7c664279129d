#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/board_model.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;

struct CheckCase {
  const char* name;
  std::vector<std::string> picture;
  bool passes;
  bool solved;  // only meaningful when the position passes
};

// Solved starts opposite to the expected outcome so that a check which
// forgets to set it cannot pass by accident.
void ExpectCheck(const CheckCase& test) {
  const CellGrid grid = GridFromPicture(test.picture);
  PositionChecker checker;
  std::uint8_t solved = test.passes ? !test.solved : 1;
  EXPECT_EQ(checker.CheckPosition(grid.Rows(), grid.Cols(), grid, solved), test.passes) << test.name;
  EXPECT_EQ(solved, test.passes ? test.solved : 1) << test.name;
}

TEST(CheckPosition, RuleCases) {
  const CheckCase cases[] = {
      {"no water at all", {"1.", ".."}, true, false},
      {"water joined through Empty cells", {"~..", "o.~"}, true, false},
      {"water parted by a Land wall", {"~o~", "~o~"}, false, false},
      {"water parted by a clue wall", {"~1~", "~#~"}, false, false},
      {"water parted by a Border wall", {"~#~", "~#~"}, false, false},
      {"the ring is no path around a wall", {"~#.", "o#~"}, false, false},
      {"2x2 water in the bottom-right corner", {"1.~~", "#.~~"}, false, false},
      {"2x2 water in the top-left corner", {"~~.", "~~.", "..."}, false, false},
      {"three water and a Border in a block", {"~~", "~#"}, true, true},
      {"one row of water has no block", {"~~~~~"}, true, true},
      {"one column of water has no block", {"~", "~", "~"}, true, true},
      {"two clues side by side", {"21", ".."}, false, false},
      {"two clue 1s side by side", {"11"}, false, false},
      {"two clue 1s one above the other", {"1", "1"}, false, false},
      {"clues touching diagonally", {"1.", ".1"}, true, false},
      {"two clues joined through land", {"2o1", "~~~"}, false, false},
      {"clue 2 with an island of 3", {"2oo", "~~~"}, false, false},
      {"clue 3 with an island of 2", {"3o.", "~~~"}, true, false},
      {"clue-less land passes the rules", {"oo.", "..."}, true, false},
      {"clue-less land keeps a full board unsolved", {"1~o", "~~~"}, true, false},
      {"complete and correct", {"2o~1", "~~~~", "#3oo"}, true, true},
      {"correct but one cell undecided", {"2o~1", "~~.~", "#3oo"}, true, false},
      {"a Border cell beside a block of water", {"~~#", "1~~"}, true, true},
      {"land behind a Border is not in the island", {"2#o", "~~~"}, true, false},
  };
  for (const CheckCase& test : cases) ExpectCheck(test);
}

TEST(CheckPosition, SolvedFollowsPassingCallsOnly) {
  BoardModel model;
  model.Rows = 2;
  model.Cols = 3;
  model.AllocateGrids();
  const CellGrid solved = GridFromPicture({"1~2", "~~o"});
  const CellGrid open = GridFromPicture({"1~2", "~~."});
  model.Board.CopyFrom(solved);
  EXPECT_TRUE(model.CheckPosition(model.Rows, model.Cols, model.Board));
  EXPECT_EQ(model.Solved, 1);

  // A failing call leaves Solved set; a passing but open one clears it.
  const CellGrid two_by_two_water = GridFromPicture({"1~~", "~~~"});
  model.Board.CopyFrom(two_by_two_water);
  EXPECT_FALSE(model.CheckPosition(model.Rows, model.Cols, model.Board));
  EXPECT_EQ(model.Solved, 1);
  model.Board.CopyFrom(open);
  EXPECT_TRUE(model.CheckPosition(model.Rows, model.Cols, model.Board));
  EXPECT_EQ(model.Solved, 0);
  model.Board.CopyFrom(two_by_two_water);
  EXPECT_FALSE(model.CheckPosition(model.Rows, model.Cols, model.Board));
  EXPECT_EQ(model.Solved, 0);
}

// A clue of 99 needs 98 attached land cells: on a 2 x 50 board it
// completes with exactly one water cell left and breaks the rules only
// when the land takes that cell as well.
TEST(CheckPosition, ClueOf99CompletesOnlyAtItsSize) {
  CellGrid grid(2, 50, Land);
  for (int r = 0; r <= 3; ++r) grid[r][0] = grid[r][51] = Empty;
  for (int c = 0; c <= 51; ++c) grid[0][c] = grid[3][c] = Empty;
  grid[1][1] = MaxClue;
  grid[2][50] = Water;
  PositionChecker checker;
  std::uint8_t solved = 0;
  EXPECT_TRUE(checker.CheckPosition(2, 50, grid, solved));
  EXPECT_EQ(solved, 1);

  grid[2][50] = Empty;  // 98 land cells and a gap: not complete yet
  grid[2][49] = Empty;
  EXPECT_TRUE(checker.CheckPosition(2, 50, grid, solved));
  EXPECT_EQ(solved, 0);

  grid[2][49] = Land;
  grid[2][50] = Land;  // 99 attached land cells: an island of 100
  EXPECT_FALSE(checker.CheckPosition(2, 50, grid, solved));
}

}  // namespace
}  // namespace vardeko
