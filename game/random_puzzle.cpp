#include "game/random_puzzle.h"

#include <random>

namespace vardeko::game {

std::optional<GeneratedPuzzle> MakeRandomPuzzle(const RandomPuzzleRequest& request, const std::atomic<bool>& cancel) {
  std::mt19937 rng(request.seed);
  PuzzleRequest puzzle;
  puzzle.rows = request.rows;
  puzzle.cols = request.cols;
  puzzle.difficulty = request.difficulty;
  // One attempt at a time, so Cancel is heard between them.
  puzzle.attempts = 1;
  while (!cancel.load()) {
    if (auto made = GeneratePuzzle(puzzle, rng)) return made;
  }
  return std::nullopt;
}

}  // namespace vardeko::game
