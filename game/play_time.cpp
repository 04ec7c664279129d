// The play time: when the clock runs, and how it reads.
#include <algorithm>
#include <cstdio>

#include "game/game.h"

namespace vardeko::game {

std::string PlayTimeText(std::chrono::milliseconds time) {
  const long long seconds = std::max<long long>(0, time.count() / 1000);
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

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
