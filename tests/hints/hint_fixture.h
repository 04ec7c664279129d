#pragma once

// Positions for the hint tests, written as pictures (see grid_picture.h):
// the clues and Border cells make the puzzle, the marks the position.

#include <string>
#include <vector>

#include "model/cell_grid.h"
#include "solver/exact/exact_puzzle.h"
#include "tests/model/grid_picture.h"

namespace vardeko::testing {

// The puzzle of a picture: its clues and Border cells only.
inline CellGrid PuzzleOfPicture(const CellGrid& position) {
  CellGrid puzzle(position.Rows(), position.Cols());
  for (int r = 1; r <= position.Rows(); ++r)
    for (int c = 1; c <= position.Cols(); ++c)
      if (position[r][c] > 0 || position[r][c] == Border) puzzle[r][c] = position[r][c];
  return puzzle;
}

// A position in the solver's layout.
struct HintPosition {
  explicit HintPosition(const std::vector<std::string>& picture)
      : grid(GridFromPicture(picture)), puzzle(exact::MakeExactPuzzle(grid, grid.Rows(), grid.Cols())) {
    states = puzzle.initial;
    for (const int cell : puzzle.playing) {
      const vardeko::Cell mark = grid[cell / puzzle.stride][cell % puzzle.stride];
      if (mark == Land) states[cell] = exact::kLand;
      if (mark == Water) states[cell] = exact::kWater;
    }
  }
  int At(int row, int col) const { return row * puzzle.stride + col; }

  CellGrid grid;
  exact::ExactPuzzle puzzle;
  exact::States states;
};

}  // namespace vardeko::testing
