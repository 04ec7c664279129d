#pragma once

// For tests only: positions that no play reaches, set up by hand.

#include <string>
#include <vector>

#include "game/game.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {

class GameTestAccess {
 public:
  static GameState& State(Game& game) { return game.state_; }
  // After cells were set by hand: the island status the game keeps.
  static void BoardChanged(Game& game) { game.UpdateIslandStatus(); }
  // A puzzle with no file and no solution, in Play mode, on the board.
  static void SetPuzzle(Game& game, const CellGrid& puzzle) {
    game.Start(puzzle.Rows(), puzzle.Cols());
    BoardModel& model = game.state_.Model;
    model.PuzzleGrid.CopyFrom(puzzle);
    model.RestorePuzzle();
    game.StartFresh();
  }
};

// A game in Play mode on the puzzle of the picture, at its start.
inline Game Playing(const std::vector<std::string>& picture) {
  Game game;
  GameTestAccess::SetPuzzle(game, vardeko::testing::GridFromPicture(picture));
  return game;
}

}  // namespace vardeko::game
