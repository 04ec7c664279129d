#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "solver/generator/puzzle_generator.h"

namespace vardeko::game {

// What the Random Puzzle dialog asks for.
struct RandomPuzzleRequest {
  int rows = 10;
  int cols = 10;
  Difficulty difficulty = Difficulty::Medium;
  std::uint32_t seed = 0;
};

// A new puzzle with exactly one solution, of the wanted difficulty; nothing
// when cancel is set first, or when the generator's tries all failed (a
// board too small for the difficulty). Stops soon after cancel is set.
std::optional<GeneratedPuzzle> MakeRandomPuzzle(const RandomPuzzleRequest& request, const std::atomic<bool>& cancel);

}  // namespace vardeko::game
