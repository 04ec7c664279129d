/*
 * Creates, fills and copies grids that carry a ring of one extra cell on each side.
 */
#include "model/cell_grid.h"

#include <algorithm>
#include <stdexcept>

namespace vardeko {

CellGrid::CellGrid(int rows, int cols, Cell fill) : rows_(rows), cols_(cols) {
  if (rows < 1 || cols < 1) throw std::invalid_argument("a grid needs at least one row and one column");
  // The fill covers the ring too: a 4 x 4 grid stores 6 * 6 = 36 cells.
  cells_.assign(static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(cols + 2), fill);
}

void CellGrid::Fill(Cell value) { std::fill(cells_.begin(), cells_.end(), value); }

void CellGrid::CopyFrom(const CellGrid& other) {
  // Without this check a larger source would be copied past the end of cells_.
  if (other.rows_ != rows_ || other.cols_ != cols_)
    throw std::logic_error("grid copy between grids of different shapes");
  std::copy(other.cells_.begin(), other.cells_.end(), cells_.begin());
}

}  // namespace vardeko
