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
  // One pass over the board: marks every cell for the floods below, counts
  // water and land, lists the clues, notes an undecided cell, and does the
  // whole of NoWaterBlock.
  bool ClassifyAndNoWaterBlock(const CellGrid& grid);
  bool WaterConnected(const CellGrid& grid);
  // Also finds out, on the way, whether every land cell lies in an island
  // of exactly its clue's size.
  bool IslandsConsistent(const CellGrid& grid, bool& islands_complete);

  int rows_ = 0;
  int cols_ = 0;
  int water_total_ = 0;
  int land_total_ = 0;
  bool has_empty_ = false;
  std::vector<std::uint8_t> mark_;
  std::vector<int> clues_;
  std::vector<int> queue_;
};

}  // namespace vardeko
