#pragma once

#include <cstdint>

#include "model/cell_grid.h"
#include "model/island_status.h"
#include "model/position_checker.h"

namespace vardeko {

// The process-wide puzzle state: the dimensions, the six grids, the flag
// Solved, and the scratch space the rule checks reuse from call to call.
// The program holds one for its whole life; tests make a fresh one each.
class BoardModel {
 public:
  BoardModel() { AllocateGrids(); }

  int Rows = 4;
  int Cols = 4;

  CellGrid Board;         // the position on screen
  CellGrid PuzzleGrid;    // clues and Border cells of the puzzle as defined
  CellGrid SolutionGrid;  // the stored solution (meaningful while HasSolution)
  CellGrid CopyGrid;      // the Copy/Paste bookmark
  CellGrid StatusGrid;    // island status of each cell, derived from Board
  CellGrid HighlightGrid; // scratch of the island repaint

  // Set by CheckPosition when a passing position is also complete.
  std::uint8_t Solved = 0;

  // Creates the six grids for Rows x Cols, every cell Empty.
  void AllocateGrids();
  // Releases the six grids; the next AllocateGrids must follow before use.
  void FreeGrids();

  void RestorePuzzle() { Board.CopyFrom(PuzzleGrid); }
  void StorePuzzle() { PuzzleGrid.CopyFrom(Board); }
  void LoadSolution() { Board.CopyFrom(SolutionGrid); }
  void StoreSolution() { SolutionGrid.CopyFrom(Board); }
  void CopyBoard() { CopyGrid.CopyFrom(Board); }
  void PasteBoard() { Board.CopyFrom(CopyGrid); }

  // True when the position breaks no rule; then Solved records whether it
  // is complete and correct. A failing call leaves Solved as it was.
  bool CheckPosition(int rows, int cols, const CellGrid& grid) {
    return checker_.CheckPosition(rows, cols, grid, Solved);
  }

  void ComputeIslandStatus(int rows, int cols, const CellGrid& board, CellGrid& status) {
    status_mapper_.ComputeIslandStatus(rows, cols, board, status);
  }

 private:
  PositionChecker checker_;
  IslandStatusMapper status_mapper_;
};

}  // namespace vardeko
