/*
 * Allocates, checks and frees the working memory of the solver, sized to the board with its ring
 * so that one flat index means the same cell in each grid. A ScratchScope allocates on
 * construction and frees on destruction, and RequireScratch throws when the grids do not match the
 * dimensions asked for.
 */
#include <stdexcept>

#include "solver/rules/solver.h"

namespace vardeko {

Solver::ScratchScope::ScratchScope(Solver& solver, int rows, int cols, bool with_saved_board)
    : solver_(solver) {
  solver_.AllocateScratch(rows, cols, with_saved_board);
}

Solver::ScratchScope::~ScratchScope() { solver_.FreeScratch(); }

void Solver::AllocateScratch(int rows, int cols, bool with_saved_board) {
  // The rules walk Board and the scratch grids by the same flat indices.
  if (model_.Board.Rows() != rows || model_.Board.Cols() != cols)
    throw std::logic_error("the solver runs on a Board of another size");
  WorkGrid = CellGrid(rows, cols, Empty);
  // The ring is blocked for every rule; FillUnreachable relies on it.
  for (int c = 0; c <= cols + 1; ++c) WorkGrid[0][c] = WorkGrid[rows + 1][c] = -2;
  for (int r = 1; r <= rows; ++r) WorkGrid[r][0] = WorkGrid[r][cols + 1] = -2;
  ReachGrid = CellGrid(rows, cols, 0);
  if (with_saved_board) SavedBoard = CellGrid(rows, cols);
  WaterAdded = 0;

  const std::size_t size = WorkGrid.size();
  // The two lists only get capacity here and start out empty, while the arrays below are filled
  // because they are indexed by cell.
  group_cells_.reserve(size);
  queue_.reserve(size);
  exit_stamp_.assign(size, 0);
  // Restarts together with exit_stamp_, so no old stamp can equal a new one.
  stamp_ = 0;
  clue_neighbour_.assign(size, 0);
}

void Solver::RequireScratch(int rows, int cols) const {
  if (WorkGrid.Rows() != rows || WorkGrid.Cols() != cols || model_.Board.Rows() != rows ||
      model_.Board.Cols() != cols)
    throw std::logic_error("the solver's scratch grids are not allocated for this board");
}

void Solver::FreeScratch() {
  WorkGrid = CellGrid();
  ReachGrid = CellGrid();
  SavedBoard = CellGrid();
  for (std::vector<int>* buffer : {&group_cells_, &queue_, &clue_neighbour_}) {
    // clear() alone would keep the capacity; shrink_to_fit() asks for the memory back.
    buffer->clear();
    buffer->shrink_to_fit();
  }
  exit_stamp_.clear();
  exit_stamp_.shrink_to_fit();
  trials_.Release();
}

}  // namespace vardeko
