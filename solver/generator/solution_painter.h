#pragma once

#include <optional>
#include <random>

#include "model/cell_grid.h"

namespace vardeko {

// Where the clues may stand: anywhere, or on cells whose half-turn image
// (the cell at the same place seen from the opposite corner) holds a clue
// too, as many authors lay theirs out.
enum class Symmetry { None, HalfTurn };

// The look of a painted solution.
struct SolutionShape {
  int max_island = 9;         // no island grows beyond this many cells
  double land_share = 0.42;   // land to paint before the pools are broken up
  Symmetry symmetry = Symmetry::None;
};

// A sensible largest island for a board: people's puzzles use larger
// clues on larger boards.
int DefaultMaxIsland(int rows, int cols);

// Paints a random complete, correct solution: islands grown cell by cell
// at random from a seed to a drawn size (so of every shape, not only
// lines; sizes as authors use them, see island_sizes.h), one clue each on
// a random cell of it, then every 2x2 pool broken up by growing an island
// into it, joining two, or, failing both, starting a new one. Nothing
// when the board painted itself into a corner; the caller tries again.
std::optional<CellGrid> PaintSolution(int rows, int cols, std::mt19937& rng, const SolutionShape& shape);

}  // namespace vardeko
