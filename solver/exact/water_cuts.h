#pragma once

#include <vector>

#include "solver/exact/cut_vertex_walk.h"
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
    int first;  // offset of its cells in the walk's cells
    int size;
    int water;
  };

  CutVertexWalk walk_;  // over the open cells, weighing the water
  std::vector<Region> regions_;
};

}  // namespace vardeko::exact
