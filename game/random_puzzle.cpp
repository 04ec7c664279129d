#include "game/random_puzzle.h"

namespace vardeko::game {

GenerateOutcome MakeRandomPuzzle(const RandomPuzzleRequest& request, const std::atomic<bool>& cancel,
                                 GenerateProgress* progress) {
  GenerateRequest generate;
  generate.rows = request.rows;
  generate.cols = request.cols;
  generate.difficulty = request.difficulty;
  generate.seed = request.seed;
  generate.symmetry = request.symmetry;
  return GeneratePuzzle(generate, &cancel, progress);
}

std::string NoRandomPuzzleMessage(const RandomPuzzleRequest& request, int attempts) {
  return "No " + DifficultyName(request.difficulty) + " " + std::to_string(request.rows) + " x " +
         std::to_string(request.cols) + " puzzle was found in " + std::to_string(attempts) +
         " tries. Try again, or choose a larger board or an easier difficulty.";
}

}  // namespace vardeko::game
