#pragma once

// A test-only solution counter that shares nothing with the solver: it
// tries Land and Water on every open cell in row-major order, prunes with
// the position checker (whose rules never reject a position that has a
// solution) and accepts a full position only when the checker calls it
// solved.

#include <vector>

#include "model/cell_grid.h"
#include "model/position_checker.h"

namespace vardeko::testing {

class BruteForceCounter {
 public:
  // Counts solutions of the puzzle's clues and Border cells, stopping at limit.
  int Count(const CellGrid& puzzle, int limit) {
    grid_ = CellGrid(puzzle.Rows(), puzzle.Cols());
    open_.clear();
    for (int r = 1; r <= puzzle.Rows(); ++r) {
      for (int c = 1; c <= puzzle.Cols(); ++c) {
        const Cell value = puzzle[r][c];
        if (value > 0 || value == Border) grid_[r][c] = value;
        else open_.push_back({r, c});
      }
    }
    limit_ = limit;
    solutions_.clear();
    std::uint8_t solved = 0;
    if (checker_.CheckPosition(grid_.Rows(), grid_.Cols(), grid_, solved)) Extend(0);
    return static_cast<int>(solutions_.size());
  }

  const std::vector<CellGrid>& Solutions() const { return solutions_; }

 private:
  struct Place {
    int row;
    int col;
  };

  void Extend(std::size_t next) {
    if (static_cast<int>(solutions_.size()) >= limit_) return;
    if (next == open_.size()) {
      std::uint8_t solved = 0;
      if (checker_.CheckPosition(grid_.Rows(), grid_.Cols(), grid_, solved) && solved)
        solutions_.push_back(grid_);
      return;
    }
    Cell& cell = grid_[open_[next].row][open_[next].col];
    for (const Cell value : {Land, Water}) {
      cell = value;
      std::uint8_t solved = 0;
      if (checker_.CheckPosition(grid_.Rows(), grid_.Cols(), grid_, solved)) Extend(next + 1);
    }
    cell = Empty;
  }

  PositionChecker checker_;
  CellGrid grid_;
  std::vector<Place> open_;
  std::vector<CellGrid> solutions_;
  int limit_ = 0;
};

}  // namespace vardeko::testing
