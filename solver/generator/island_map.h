#pragma once

#include <vector>

#include "model/cell_grid.h"

namespace vardeko {

// The islands of a complete solution grid (clues, Land, Water, Border):
// an id per cell (-1 for water and Border) and, per island, its cells and
// its clue cell. Rebuilt from scratch; a flood of the grid.
class IslandMap {
 public:
  struct Island {
    int clue_cell = -1;  // -1 when the island has no clue (never in a solution)
    std::vector<int> cells;
  };

  explicit IslandMap(const CellGrid& solution) { Build(solution); }
  void Build(const CellGrid& solution);

  int IslandAt(int cell) const { return island_of_[cell]; }
  const std::vector<Island>& Islands() const { return islands_; }
  const Island& operator[](int id) const { return islands_[id]; }

  // The distinct islands orthogonally next to cell, at most four.
  int IslandsAround(int cell, int ids[4]) const;

 private:
  int stride_ = 0;
  std::vector<int> island_of_;
  std::vector<Island> islands_;
};

}  // namespace vardeko
