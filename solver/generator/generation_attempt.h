#pragma once

#include <atomic>
#include <chrono>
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

// Where an attempt's time went, summed over the attempts of a request,
// for the benchmark: the phases that a faster generator would shorten.
struct PhaseTimes {
  using Seconds = std::chrono::duration<double>;
  Seconds paint{}, settle{}, thin_rules{}, thin_reasoning{}, choose{}, thin_search{}, final_proof{};
  int attempts = 0;
  PhaseTimes& operator+=(const PhaseTimes& other);
};

// One try at a puzzle: paints a random solution, changes it until the
// rules alone prove its puzzle unique, thins its clues while the check of
// the wanted difficulty keeps proving it, proves the result again with
// the complete solver and grades it. Nothing when any step fails or the
// grade is not the one wanted; stop, when set, ends the try early. times,
// when given, gains the time of each phase.
std::optional<GeneratedPuzzle> RunAttempt(const AttemptPlan& plan, std::mt19937& rng,
                                          const std::atomic<bool>* stop, PhaseTimes* times = nullptr);

}  // namespace vardeko
