#pragma once

#include <cstdint>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko::exact {

// What the search knows about one cell. Border cells and the ring are
// Outside: neither land nor water, never decided.
enum CellState : std::uint8_t { kUnknown = 0, kLand = 1, kWater = 2, kOutside = 3 };

// One state per cell of the flat (rows+2) x (cols+2) grid.
using States = std::vector<std::uint8_t>;

// A deduced value for one cell.
struct Assignment {
  int cell;
  std::uint8_t state;
};

// The fixed facts of a puzzle in the solver's flat layout.
struct ExactPuzzle {
  int rows = 0;
  int cols = 0;
  int stride = 0;
  std::vector<int> clue;        // clue number per flat index, 0 for none
  std::vector<int> playing;     // flat indices of the non-Border cells, row-major
  int land_total = 0;           // the sum of all clues: every solution has this much land
  int water_total = 0;          // playing cells minus land_total
  int max_clue = 0;
  States initial;               // clues Land, Border and ring Outside, the rest Unknown

  int Size() const { return static_cast<int>(clue.size()); }
  // The four orthogonal neighbours; the ring makes every one a valid index.
  int Up(int cell) const { return cell - stride; }
  int Down(int cell) const { return cell + stride; }
};

// Reads the clues and Border cells of a puzzle grid; marks are ignored.
ExactPuzzle MakeExactPuzzle(const CellGrid& puzzle, int rows, int cols);

// A fully decided state as a board grid: clues, Land, Water, Border.
CellGrid ToSolutionGrid(const ExactPuzzle& puzzle, const States& states);

}  // namespace vardeko::exact
