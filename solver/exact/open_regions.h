#pragma once

#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// The regions that the water fences off: groups of connected cells that
// are not water. Water only grows, so every island lies inside one region
// and each region ends up as its islands plus water. A region must hold
// room for the clues inside it, and one without a clue becomes water.
class OpenRegions {
 public:
  // Turns clueless regions to water; false when a region is too small for
  // its clues or holds land that no clue can reach. changed tells whether
  // a cell was decided.
  bool Run(const ExactPuzzle& puzzle, States& states, bool& changed);

 private:
  std::vector<int> region_of_;
  std::vector<int> cells_;
};

}  // namespace vardeko::exact
