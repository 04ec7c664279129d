#pragma once

#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// Keeps the water connected. The cells that may still be water (Water and
// Unknown) must hold all water cells in one connected region; an Unknown
// cell whose removal would split the water cells of that region must be
// water itself, and open cells cut off from all water must be land.
class WaterCuts {
 public:
  // Adds deductions to found; false when the water is already split or
  // cannot grow to its required size.
  bool Run(const ExactPuzzle& puzzle, const States& states, std::vector<Assignment>& found);

 private:
  struct Region {
    int first;  // offset of its cells in cells_
    int size;
    int water;
  };

  // Visits the region around seed by an iterative depth-first search with
  // low links, appending its cells to cells_ and counting for each cell
  // the water in the subtrees its removal would cut off.
  Region Visit(const ExactPuzzle& puzzle, const States& states, int seed);

  std::vector<int> order_;       // discovery number, 0 when not yet visited
  std::vector<int> low_;
  std::vector<int> water_below_;
  std::vector<int> parent_;
  std::vector<std::uint8_t> next_step_;
  std::vector<int> stack_;
  std::vector<int> cells_;
  std::vector<Region> regions_;
  // Per cell: how many cut-off subtrees hold water, and how much in all.
  std::vector<int> wet_parts_;
  std::vector<int> separated_water_;
  int counter_ = 0;
};

}  // namespace vardeko::exact
