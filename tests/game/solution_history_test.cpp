// The stored solution, the bookmark and the history's bound across mode
// switches, solves, undo and redo.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/game/game_test_access.h"
#include "tests/io/temp_folder.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {
namespace {

using vardeko::testing::GridFromPicture;
using vardeko::testing::GridText;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Check Puzzle in Edit mode, an edit, Play, Check Puzzle again, Edit, undo:
// the puzzle of before the edit must come back with its own solution, not
// with the one found for the edited puzzle.
TEST(SolutionHistory, UndoAfterModeSwitchesBringsBackOnlyThePuzzlesOwnSolution) {
  const CellGrid solution_of_4 = GridFromPicture({"4oo", "~~o", "1~~"});
  const CellGrid solution_of_5 = GridFromPicture({"5~~", "oo~", "1o~"});
  Game game = Playing({"4..", "...", "1.."});
  game.ToggleMode();
  game.StoreCheckedSolution(solution_of_4);
  game.Press(Press::Left, {}, 1, 1);  // the 4 becomes 5
  EXPECT_FALSE(game.State().HasSolution);
  game.ToggleMode();
  game.StoreCheckedSolution(solution_of_5);
  game.ToggleMode();

  // Back step by step: whenever a solution is stored, it is the one of the
  // puzzle as it stands, in Edit mode the board, in Play mode the puzzle.
  const auto clue = [&game] {
    const BoardModel& model = game.State().Model;
    return game.State().Mode == EditMode ? model.Board[1][1] : model.PuzzleGrid[1][1];
  };
  const auto own_solution = [&] { return clue() == 4 ? solution_of_4 : solution_of_5; };
  int undone = 0;
  while (game.CanUndo()) {
    game.Undo();
    ++undone;
    if (game.State().HasSolution) {
      EXPECT_EQ(game.State().Model.SolutionGrid, own_solution()) << undone;
    }
    if (clue() == 4) break;
  }
  ASSERT_EQ(clue(), 4);
  ASSERT_TRUE(game.State().HasSolution);
  EXPECT_EQ(game.State().Model.SolutionGrid, solution_of_4) << GridText(game.State().Model.SolutionGrid);

  // Redo and undo again: never a solution made of two.
  while (game.CanRedo()) {
    game.Redo();
    if (game.State().HasSolution) {
      EXPECT_EQ(game.State().Model.SolutionGrid, own_solution());
    }
  }
  EXPECT_EQ(game.State().Mode, EditMode);
  while (clue() != 4 && game.CanUndo()) game.Undo();
  EXPECT_EQ(game.State().Model.SolutionGrid, solution_of_4);

  // And Save writes that puzzle with that solution.
  vardeko::testing::TempFolder folder;
  game.ToggleMode();
  game.SaveAs(folder.File("p.vdk"));
  const std::string text = ReadAll(game.State().FileName);
  EXPECT_NE(text.find("1**"), std::string::npos) << text;  // the 4's solution: '-' land, '*' water
  EXPECT_EQ(text.find("5"), std::string::npos) << text;
}

// A step is only taken back while the stored solution is the one it left.
TEST(SolutionHistory, AStepWhoseSolutionWasReplacedOutsideItStandsNoMore) {
  Game game = Playing({"2..", "...", "..1"});
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));
  GameTestAccess::State(game).Model.SolutionGrid[2][2] = Land;  // not by a step
  EXPECT_FALSE(game.CanUndo());
}

TEST(SolutionHistory, EnteringPlayModeMakesTheNewPuzzleTheBookmark) {
  Game game = Playing({"4..", "...", "1.."});
  game.ToggleMode();
  game.Press(Press::Left, {}, 1, 3);  // a new clue 1
  game.ToggleMode();
  game.PasteBookmark();
  EXPECT_EQ(game.State().Model.Board[1][3], 1);
  EXPECT_EQ(game.State().Model.Board, game.State().Model.PuzzleGrid);
  // A press on the clue changes nothing.
  game.Press(Press::Left, {}, 1, 3);
  EXPECT_EQ(game.State().Model.Board[1][3], 1);
}

TEST(SolutionHistory, ShowSolutionWritesNoMarksIntoAPuzzleBeingEdited) {
  Game game = Playing({"2..", "...", "..1"});
  game.ToggleMode();
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));
  EXPECT_EQ(game.ShowSolution().paint, Changes::Paint::None);
  EXPECT_EQ(game.State().Model.Board[1][2], Empty);
}

// The position that finishes the puzzle becomes its solution in the same
// step as the mark, by a press or by a placed hint alike.
TEST(SolutionHistory, AFoundSolutionGoesAndComesBackWithTheFinishingMark) {
  const struct {
    const char* name;
    Changes (*finish)(Game&);
  } ways[] = {
      {"press", [](Game& g) { return g.Press(Press::Right, {}, 1, 2); }},
      {"placed hint", [](Game& g) { return g.PlaceMark(1, 2, false); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Game game = Playing({"1."});
    ASSERT_TRUE(way.finish(game).solved);
    const CellGrid solved = game.State().Model.Board;
    EXPECT_TRUE(game.State().HasSolution);
    EXPECT_EQ(game.State().Model.SolutionGrid, solved);
    game.Undo();
    EXPECT_FALSE(game.State().HasSolution);
    game.Redo();
    EXPECT_TRUE(game.State().HasSolution);
    EXPECT_EQ(game.State().Model.SolutionGrid, solved);
    EXPECT_TRUE(game.PuzzleChanged());  // the new solution is not saved yet
  }
}

// A 99 x 99 puzzle with a clue in each corner and a solution of stripes.
Game LargePlaying() {
  constexpr int side = 99;
  CellGrid puzzle(side, side);
  CellGrid solution(side, side);
  for (int r = 1; r <= side; ++r)
    for (int c = 1; c <= side; ++c) solution[r][c] = (r + c) % 3 == 0 ? Land : Water;
  for (const auto& [r, c] : {std::pair{1, 1}, {1, side}, {side, 1}, {side, side}}) puzzle[r][c] = solution[r][c] = 1;
  Game game;
  game.OpenMadePuzzle(puzzle, solution);
  return game;
}

TEST(SolutionHistory, TheHistoryForgetsItsOldestStepsToStayWithinItsBudget) {
  Game game = LargePlaying();
  constexpr std::size_t budget = 200 * 1024;
  game.SetHistoryBudget(budget);
  game.Press(Press::Right, {}, 2, 2);  // the oldest step: one mark
  for (int i = 0; i < 300; ++i) {
    game.ShowSolution();
    game.Restart();
    ASSERT_LE(game.GetHistory().MemoryBytes(), budget);
  }
  // The newest steps still undo to the boards they replaced.
  const CellGrid start = game.State().Model.Board;
  game.Undo();
  EXPECT_EQ(game.State().Model.Board, game.State().Model.SolutionGrid);
  game.Undo();
  EXPECT_EQ(game.State().Model.Board[2][3], Empty);  // the board before the shown solution
  game.Redo();
  game.Redo();
  EXPECT_EQ(game.State().Model.Board, start);
  // The first mark was forgotten: undo runs out before reaching it.
  int undone = 0;
  while (game.CanUndo()) {
    game.Undo();
    ++undone;
  }
  EXPECT_LT(undone, 600);
  EXPECT_GT(undone, 2);
}

}  // namespace
}  // namespace vardeko::game
