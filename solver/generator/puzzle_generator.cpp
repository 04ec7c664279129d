#include "solver/generator/puzzle_generator.h"

#include "solver/exact/solution_count.h"
#include "solver/generator/uniqueness_repair.h"
#include "solver/usable_cpus.h"

namespace vardeko {

std::optional<GeneratedPuzzle> GeneratePuzzle(const PuzzleRequest& request, std::mt19937& rng) {
  // Looked up once: the generator runs thousands of counts.
  const int threads = request.threads > 0 ? request.threads : UsableCpus();
  for (int attempt = 0; attempt < request.attempts; ++attempt) {
    std::optional<CellGrid> solution = GenerateSolution(request.rows, request.cols, rng, request.shape);
    if (!solution) continue;
    // A puzzle with rival solutions is settled a few differences at a time,
    // until it has just one or the rivals can no longer be told apart.
    CellGrid puzzle;
    bool unique = false;
    for (int repair = 0; repair <= request.rows * request.cols; ++repair) {
      puzzle = PuzzleOf(*solution);
      SearchLimits limits;
      limits.time_limit = request.proof_limit;
      limits.threads = threads;
      const SolutionCount count = CountSolutions(puzzle, request.rows, request.cols, limits);
      if (count.kind == SolutionKind::One) {
        unique = true;
        break;
      }
      if (count.kind != SolutionKind::Several) break;
      const CellGrid& rival = count.first == *solution ? count.second : count.first;
      if (!SettleRivalDifferences(*solution, rival, request.shape.max_island, rng)) break;
    }
    if (!unique) continue;
    const Difficulty difficulty = ClassifyDifficulty(puzzle, request.rows, request.cols);
    if (request.difficulty && *request.difficulty != difficulty) continue;
    return GeneratedPuzzle{std::move(puzzle), std::move(*solution), difficulty};
  }
  return std::nullopt;
}

}  // namespace vardeko
