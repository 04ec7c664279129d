#pragma once

#include <cstdint>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko {

// Judges a position against the rules. Every flood visits each cell at most
// once, so a call is linear in the board; the scratch buffers are kept from
// call to call only to spare the allocation, never to carry a result.
class PositionChecker {
 public:
  // True when the position passes NoWaterBlock, WaterConnected and
  // IslandsConsistent. Only then Solved := PositionComplete.
  bool CheckPosition(int rows, int cols, const CellGrid& grid, std::uint8_t& Solved);

 private:
  // Marks every cell for the floods below and lists the clues.
  void MarkCells(const CellGrid& grid);
  bool NoWaterBlock() const;
  // Whether all Water lies in one region of open cells. Labelling the runs
  // of open cells row by row and joining runs that touch reads the marks in
  // order, which beats a flood on long winding water.
  bool WaterConnected();
  int FindRun(int run);
  // Floods each clue's island; false on two clues or too many cells in one.
  bool IslandsConsistent(const CellGrid& grid, bool& sizes_exact);

  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::uint8_t> mark_;
  std::vector<int> clues_;
  std::vector<int> queue_;
  std::vector<int> run_parent_;          // union-find over the runs of open cells
  std::vector<std::uint8_t> run_water_;  // the run holds a Water cell
  std::vector<int> row_runs_;            // run of each cell, previous and current row
};

}  // namespace vardeko
