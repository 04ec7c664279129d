#pragma once

#include <cstdint>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko {

inline constexpr Cell IslandIncomplete = -100;
inline constexpr Cell IslandComplete = -50;
inline constexpr Cell IslandNone = -1;

// Classifies every playing cell for drawing: the cells of an island whose
// size equals its clue are IslandComplete, all other land IslandIncomplete,
// everything else IslandNone. A Land cell reachable from several clues
// belongs to the first of them in row-major order. The ring of the status
// grid is never written.
class IslandStatusMapper {
 public:
  void ComputeIslandStatus(int rows, int cols, const CellGrid& board, CellGrid& status);

 private:
  // Kept from call to call only to spare the allocation.
  std::vector<std::uint8_t> unclaimed_;
  std::vector<int> clues_;
  std::vector<int> island_;
};

}  // namespace vardeko
