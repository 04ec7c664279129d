#pragma once

#include <optional>
#include <random>

#include "model/cell_grid.h"

namespace vardeko {

struct GeneratorOptions {
  int max_island = 9;          // no island grows beyond this many cells
  double land_fraction = 0.45; // share of land to aim at before pools are broken up
  double new_island_chance = 0.3; // while growing, how often a new island is started
};

// Makes a random complete, correct position: islands of Land with one clue
// each (the clue holds the island's size, placed on a random cell of it),
// one connected water region, no 2x2 pool. Returns nothing when the random
// walk painted itself into a corner; the caller simply tries again.
std::optional<CellGrid> GenerateSolution(int rows, int cols, std::mt19937& rng,
                                         const GeneratorOptions& options);

// The puzzle of a solution: its clues and Border cells, Empty elsewhere.
CellGrid PuzzleOf(const CellGrid& solution);

}  // namespace vardeko
