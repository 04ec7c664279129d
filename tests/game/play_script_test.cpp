// Scripts of marks, undo and redo against the boards they must leave, and
// what each command may do in each mode.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "solver/exact/solution_count.h"
#include "tests/game/game_test_access.h"
#include "tests/io/temp_folder.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {
namespace {

using vardeko::testing::GridFromPicture;
using vardeko::testing::GridText;

// "L r c" and "R r c" press a cell, "u" undoes, "r" redoes.
void RunScript(Game& game, const std::string& script) {
  std::istringstream in(script);
  std::string op;
  while (in >> op) {
    if (op == "u") {
      game.Undo();
    } else if (op == "r") {
      game.Redo();
    } else {
      int row = 0, col = 0;
      in >> row >> col;
      game.Press(op == "L" ? Press::Left : Press::Right, {}, row, col);
    }
  }
}

TEST(PlayScript, MarksClearsUndoAndRedoLeaveTheExpectedBoard) {
  const struct {
    const char* script;
    std::vector<std::string> board;
    bool can_redo;
  } cases[] = {
      {"L 1 2", {"2o.", "...", "..1"}, false},
      {"L 1 2 u", {"2..", "...", "..1"}, true},
      {"L 1 2 u r", {"2o.", "...", "..1"}, false},
      {"R 2 2 R 2 2", {"2..", "...", "..1"}, false},      // a second press clears water
      {"R 2 2 R 2 2 u", {"2..", ".~.", "..1"}, true},     // and the clearing is a step
      {"L 1 2 L 1 2 u", {"2o.", "...", "..1"}, true},     // so is clearing land
      {"L 1 2 L 1 2 u u r", {"2o.", "...", "..1"}, true},
      {"L 1 2 R 2 2 u u R 1 3 r", {"2.~", "...", "..1"}, false},  // a new step drops every redo
      {"L 1 2 R 2 2 u R 1 3 u u r r r", {"2o~", "...", "..1"}, false},
      {"u u r", {"2..", "...", "..1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Game game;
    GameTestAccess::SetPuzzle(game, GridFromPicture({"2..", "...", "..1"}));
    RunScript(game, c.script);
    EXPECT_EQ(game.State().Model.Board, GridFromPicture(c.board)) << GridText(game.State().Model.Board);
    EXPECT_EQ(game.CanRedo(), c.can_redo);
  }
}

// A press and the cells a drag then passes: one mark for all, refused
// cells skipped, one undo step.
TEST(PlayScript, ADragGivesEveryCellItPassesThePresssMarkAsOneStep) {
  const struct {
    const char* what;
    std::vector<std::string> start;
    Press press;
    std::vector<std::pair<int, int>> path;  // the press's cell first
    std::vector<std::string> board;
  } cases[] = {
      {"water along a row", {"1....", ".....", "....1"}, Press::Right, {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
       {"1~~~~", ".....", "....1"}},
      {"land: the island stops at its size", {"3....", ".....", "....1"}, Press::Left, {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
       {"3oo.o", ".....", "....1"}},  // land without a clue breaks no rule
      {"clearing water leaves land", {"1~~o~", ".....", "....1"}, Press::Left, {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
       {"1..o.", ".....", "....1"}},
      {"back over a cell changes it no more", {"1....", ".....", "....1"}, Press::Right,
       {{1, 2}, {1, 3}, {1, 2}, {2, 2}}, {"1~~..", ".~...", "....1"}},
      {"a clue starts no drag", {"1....", ".....", "....1"}, Press::Right, {{1, 1}, {1, 2}, {1, 3}},
       {"1....", ".....", "....1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    GameTestAccess::SetPuzzle(game, GridFromPicture(c.start));
    const CellGrid start = game.State().Model.Board;
    game.Press(c.press, {}, c.path[0].first, c.path[0].second);
    for (std::size_t i = 1; i < c.path.size(); ++i) game.DragOver(c.path[i].first, c.path[i].second);
    game.EndDrag();
    EXPECT_EQ(game.State().Model.Board, GridFromPicture(c.board)) << GridText(game.State().Model.Board);
    game.Undo();
    EXPECT_EQ(game.State().Model.Board, start) << GridText(game.State().Model.Board);
    EXPECT_FALSE(game.CanUndo());
    game.Redo();
    EXPECT_EQ(game.State().Model.Board, GridFromPicture(c.board));
  }
}

// After the button is up, or after another step, a drag adds nothing to
// the step before.
TEST(PlayScript, ADragEndsWithItsButtonOrAnotherStep) {
  Game game;
  GameTestAccess::SetPuzzle(game, GridFromPicture({"1....", ".....", "....1"}));
  game.Press(Press::Right, {}, 1, 2);
  game.EndDrag();
  EXPECT_EQ(game.DragOver(1, 3).paint, Changes::Paint::None);
  game.Press(Press::Right, {}, 2, 1);
  game.Undo();  // something else between the press and the move
  game.DragOver(2, 2);
  EXPECT_EQ(game.State().Model.Board[2][2], Empty);
  game.Press(Press::Right, {}, 3, 1);
  game.DragOver(3, 2);
  game.ToggleMode();
  EXPECT_EQ(game.DragOver(3, 3).paint, Changes::Paint::None);
}

TEST(PlayScript, EachCommandIsAllowedOnlyInItsMode) {
  Game game;
  GameTestAccess::SetPuzzle(game, GridFromPicture({"2..", "...", "..1"}));
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));
  for (const Command command : {Command::Restart, Command::ShowSolution, Command::Hint, Command::SavePuzzle,
                                Command::SaveProgress, Command::ToggleMode, Command::Undo})
    EXPECT_TRUE(game.Can(command)) << static_cast<int>(command);
  EXPECT_FALSE(game.Can(Command::Redo));

  game.ToggleMode();
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));  // Check Puzzle in Edit mode
  for (const Command command :
       {Command::Restart, Command::ShowSolution, Command::Hint, Command::SavePuzzle, Command::SaveProgress})
    EXPECT_FALSE(game.Can(command)) << static_cast<int>(command);
  EXPECT_TRUE(game.Can(Command::ToggleMode));
  game.SetHintCount(CountSolutions(game.State().Model.PuzzleGrid, 3, 3, {}));
  EXPECT_EQ(game.FindHint({}).kind, HintKind::Unknown);
  // Refused commands change nothing.
  const CellGrid board = game.State().Model.Board;
  EXPECT_EQ(game.Restart().paint, Changes::Paint::None);
  EXPECT_EQ(game.ShowSolution().paint, Changes::Paint::None);
  EXPECT_EQ(game.State().Model.Board, board);
}

// Closing asks whenever the stored solution is not the one last saved,
// also when another solution replaced it.
TEST(PlayScript, AReplacedSolutionIsAnUnsavedChange) {
  vardeko::testing::TempFolder folder;
  const std::string path = folder.File("p.vdk");
  vardeko::testing::WriteBytes(path, "3\n3\n2--\n---\n--1\nsolution\n2-*\n***\n**1\n");
  Game game;
  game.OpenFile(path);
  ASSERT_TRUE(game.State().HasSolution);
  EXPECT_FALSE(game.PuzzleChanged());
  game.StoreCheckedSolution(game.State().Model.SolutionGrid);  // the same one
  EXPECT_FALSE(game.PuzzleChanged());
  game.StoreCheckedSolution(GridFromPicture({"2~o", "~o~", "~~1"}));
  EXPECT_TRUE(game.PuzzleChanged());
  game.Undo();
  EXPECT_FALSE(game.PuzzleChanged());
}

}  // namespace
}  // namespace vardeko::game
