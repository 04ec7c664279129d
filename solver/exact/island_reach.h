#pragma once

#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"

namespace vardeko::exact {

// Which clues can still grow their island into which cells. For each
// incomplete island a breadth-first search spends one cell per step (a
// clueless land group costs all its cells at once), never enters a cell
// beside another clue's island, and stops at the island's remaining size.
// That distance is a lower bound, so what it rules out is ruled out for
// every solution.
class IslandReach {
 public:
  // Adds deductions to found; false when some island cannot be completed
  // or some land can join no clue.
  bool Run(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
           std::vector<Assignment>& found);

 private:
  bool GrowIsland(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                  int island, std::vector<Assignment>& found);
  void MarkReached(int cell, int island);

  std::vector<int> beside_island_;  // per cell: the one clued island it touches, -1 none, -2 several
  std::vector<int> visit_stamp_;
  int stamp_ = 0;
  std::vector<int> reached_by_;     // per cell: -1 nobody, an island, or -2 for several
  std::vector<std::vector<int>> buckets_;
};

}  // namespace vardeko::exact
