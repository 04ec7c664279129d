#pragma once

#include <vector>

#include "solver/exact/block_cover.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/island_reach.h"
#include "solver/exact/land_components.h"
#include "solver/exact/perimeter_budget.h"
#include "solver/exact/water_cuts.h"

namespace vardeko::exact {

// Applies the deduction rules to a position until none decides another
// cell. Every rule only states what holds in every solution of the
// position, so a position that fails here has no solution at all.
class Propagator {
 public:
  explicit Propagator(const ExactPuzzle& puzzle)
      : puzzle_(puzzle), perimeters_fit_(IslandPerimetersFit(puzzle)) {}

  // Decides what the rules can; false on a contradiction (states are then
  // left part-way and must be dropped). decided, when given, is a cell just
  // set by the caller whose known implications are followed first.
  bool Propagate(States& states, int decided = -1);

  // Implications that hold in every solution, followed from now on.
  void UseImplications(const Implications* implications) { implications_ = implications; }
  // Follows the implications of the value of cell; false on a conflict.
  bool FollowImplications(States& states, int cell);

 private:
  // Cells between two islands or that would overfill one, 2x2 pools and
  // the land count; false on a contradiction.
  bool LocalRules(const States& states);
  // Applies found_; false when a cell was deduced both ways.
  bool ApplyFound(States& states);

  const ExactPuzzle& puzzle_;
  const bool perimeters_fit_;  // false: no position of this puzzle has a solution
  LandComponents land_;
  IslandReach reach_;
  WaterCuts water_;
  BlockCover blocks_;
  std::vector<Assignment> found_;
  const Implications* implications_ = nullptr;
  std::vector<int> implied_;
};

}  // namespace vardeko::exact
