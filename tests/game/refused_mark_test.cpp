// A refused mark changes nothing and says which rule it would break.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/game/game_test_access.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {
namespace {

using vardeko::testing::GridFromPicture;

TEST(RefusedMark, SaysWhichRuleItWouldBreakAndChangesNothing) {
  const struct {
    std::vector<std::string> puzzle;
    std::vector<std::string> board;  // the position before the press
    Press press;
    int row, col;
    const char* sentence;
  } cases[] = {
      {{"1..", "...", "..."}, {"1..", ".~~", ".~."}, Press::Right, 3, 3,
       "Refused: row 3, column 3 would close a 2 x 2 pool of water."},
      {{"2..", "...", "..."}, {"2o.", "...", "..."}, Press::Left, 1, 3,
       "Refused: the island of the 2 in row 1, column 1 would have 3 cells."},
      {{"1.1"}, {"1.1"}, Press::Left, 1, 2,
       "Refused: the island of the 1 in row 1, column 1 would join the island of the 1 in row 1, column 3."},
      {{"..."}, {"~.~"}, Press::Left, 1, 2, "Refused: row 1, column 2 would cut the water in two."},
      {{"1..", "...", "..."}, {"1~~", ".~~", "..."}, Press::Left, 3, 3,
       "Refused: the board already breaks a rule; undo or clear the mark that broke it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    Game game;
    GameTestAccess::SetPuzzle(game, GridFromPicture(c.puzzle));
    GameTestAccess::State(game).Model.Board.CopyFrom(GridFromPicture(c.board));
    GameTestAccess::BoardChanged(game);
    const CellGrid before = game.State().Model.Board;
    const Changes changes = game.Press(c.press, {}, c.row, c.col);
    EXPECT_EQ(changes.refusal, c.sentence);
    EXPECT_EQ(changes.paint, Changes::Paint::None);
    EXPECT_EQ(game.State().Model.Board, before);
    EXPECT_FALSE(game.CanUndo());
  }
}

}  // namespace
}  // namespace vardeko::game
