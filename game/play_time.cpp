// The play time: when the clock runs.
#include <algorithm>

#include "game/game.h"

namespace vardeko::game {

bool Game::Timed() const {
  const CellGrid& puzzle = state_.Model.PuzzleGrid;
  return state_.Mode == PlayMode && std::any_of(puzzle.data(), puzzle.data() + puzzle.size(), IsClue);
}

void Game::UpdateClock() { clock_.Run(player_present_ && !finished_ && Timed(), now_()); }

void Game::SetPlayerPresent(bool present) {
  player_present_ = present;
  UpdateClock();
}

}  // namespace vardeko::game
