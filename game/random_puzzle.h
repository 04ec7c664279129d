#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "solver/generator/puzzle_generator.h"

namespace vardeko::game {

// What the Random Puzzle dialog asks for.
struct RandomPuzzleRequest {
  int rows = 10;
  int cols = 10;
  Difficulty difficulty = Difficulty::Medium;
  std::uint32_t seed = 0;
  Symmetry symmetry = Symmetry::None;
};

// A new puzzle with exactly one solution, of the wanted difficulty, or why
// there is none: cancel was set, or every try failed (a board too small for
// the difficulty). Stops soon after cancel is set; progress, when given,
// counts the tries.
GenerateOutcome MakeRandomPuzzle(const RandomPuzzleRequest& request, const std::atomic<bool>& cancel,
                                 GenerateProgress* progress = nullptr);

// What the window says when every try failed.
std::string NoRandomPuzzleMessage(const RandomPuzzleRequest& request, int attempts);

}  // namespace vardeko::game
