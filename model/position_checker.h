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
  bool NoWaterBlock(const CellGrid& grid) const;
  bool WaterConnected(const CellGrid& grid);
  // Also finds out, on the way, whether the position is complete.
  bool IslandsConsistent(const CellGrid& grid, bool& complete);

  void PrepareScratch(int rows, int cols);

  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::uint8_t> mark_;
  std::vector<int> stack_;
};

}  // namespace vardeko
