#pragma once

// For tests only: positions that no play reaches, set up by hand.

#include "game/game.h"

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

}  // namespace vardeko::game
