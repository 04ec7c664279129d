#include "game/random_puzzle.h"

namespace vardeko::game {

std::optional<GeneratedPuzzle> MakeRandomPuzzle(const RandomPuzzleRequest& request, const std::atomic<bool>& cancel) {
  GenerateRequest generate;
  generate.rows = request.rows;
  generate.cols = request.cols;
  generate.difficulty = request.difficulty;
  generate.seed = request.seed;
  return GeneratePuzzle(generate, &cancel).made;
}

}  // namespace vardeko::game
