#pragma once

#include <atomic>
#include <optional>
#include <random>

#include "model/cell_grid.h"
#include "solver/generator/clue_thinning.h"
#include "solver/generator/difficulty.h"
#include "solver/generator/solution_painter.h"

namespace vardeko {

struct GeneratedPuzzle {
  CellGrid puzzle;    // clues on an otherwise Empty board
  CellGrid solution;  // the one solution: clues, Land, Water
  Difficulty difficulty = Difficulty::Easy;
};

// Everything one attempt needs to know.
struct AttemptPlan {
  int rows = 10;
  int cols = 10;
  Difficulty difficulty = Difficulty::Medium;
  SolutionShape shape;  // a max_island of 0: each attempt draws its own
  ThinningGoal thinning;
};

// One try at a puzzle: paints a random solution, changes it until the
// rules alone prove its puzzle unique, thins its clues while the check of
// the wanted difficulty keeps proving it, proves the result again with
// the complete solver and grades it. Nothing when any step fails or the
// grade is not the one wanted; stop, when set, ends the try early.
std::optional<GeneratedPuzzle> RunAttempt(const AttemptPlan& plan, std::mt19937& rng,
                                          const std::atomic<bool>* stop);

}  // namespace vardeko
