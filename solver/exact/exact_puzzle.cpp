/*
 * Converts between the board's two-dimensional grid and the flat layout the search works on, where
 * a cell's index is row * stride + column. MakeExactPuzzle sets up the fixed facts and the first
 * position; ToSolutionGrid goes back the other way.
 */
#include "solver/exact/exact_puzzle.h"

#include <algorithm>

namespace vardeko::exact {

ExactPuzzle MakeExactPuzzle(const CellGrid& puzzle, int rows, int cols) {
  ExactPuzzle p;
  p.rows = rows;
  p.cols = cols;
  p.stride = cols + 2;
  const int size = (rows + 2) * p.stride;
  p.clue.assign(size, 0);
  // Everything starts Outside, so the ring and the Border cells skipped below need no further
  // work. With 5 columns the stride is 7, and row 2, column 3 is cell 17.
  p.initial.assign(size, kOutside);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int cell = r * p.stride + c;
      const Cell value = puzzle[r][c];
      if (value == Border) continue;
      p.playing.push_back(cell);
      if (IsClue(value)) {
        p.clue[cell] = value;
        p.initial[cell] = kLand;
        p.land_total += value;
        p.max_clue = std::max(p.max_clue, static_cast<int>(value));
      } else {
        p.initial[cell] = kUnknown;
      }
    }
  }
  // Negative when the clues ask for more land than there are playing cells.
  p.water_total = static_cast<int>(p.playing.size()) - p.land_total;
  return p;
}

CellGrid ToSolutionGrid(const ExactPuzzle& p, const States& states) {
  CellGrid grid(p.rows, p.cols);
  for (int r = 1; r <= p.rows; ++r) {
    for (int c = 1; c <= p.cols; ++c) {
      const int cell = r * p.stride + c;
      switch (states[cell]) {
        case kLand: grid[r][c] = p.clue[cell] > 0 ? p.clue[cell] : Land; break;
        case kWater: grid[r][c] = Water; break;
        case kOutside: grid[r][c] = Border; break;
        default: grid[r][c] = Empty; break;
      }
    }
  }
  return grid;
}

}  // namespace vardeko::exact
