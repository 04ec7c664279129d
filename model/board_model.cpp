/*
 * Gives all six grids the shape Rows x Cols together, because CopyFrom between them throws when
 * shapes differ; freeing leaves them empty.
 */
#include "model/board_model.h"

namespace vardeko {

void BoardModel::AllocateGrids() {
  for (CellGrid* grid : {&Board, &PuzzleGrid, &SolutionGrid, &CopyGrid, &StatusGrid, &HighlightGrid})
    *grid = CellGrid(Rows, Cols);
}

void BoardModel::FreeGrids() {
  for (CellGrid* grid : {&Board, &PuzzleGrid, &SolutionGrid, &CopyGrid, &StatusGrid, &HighlightGrid})
    *grid = CellGrid();
}

}  // namespace vardeko
