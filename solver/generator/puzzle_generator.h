#pragma once

#include <chrono>
#include <optional>
#include <random>

#include "model/cell_grid.h"
#include "solver/generator/difficulty.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {

struct GeneratedPuzzle {
  CellGrid puzzle;
  CellGrid solution;
  Difficulty difficulty = Difficulty::Easy;
};

struct PuzzleRequest {
  int rows = 10;
  int cols = 10;
  GeneratorOptions shape;
  std::optional<Difficulty> difficulty;         // any when not given
  std::chrono::milliseconds proof_limit{1000};  // per candidate
  int attempts = 2000;
  int threads = 0;  // of each proof; 0: the CPUs the process may use
};

// Draws random solutions until one makes a puzzle with exactly one
// solution (and of the wanted difficulty). Nothing when every attempt failed.
std::optional<GeneratedPuzzle> GeneratePuzzle(const PuzzleRequest& request, std::mt19937& rng);

}  // namespace vardeko
