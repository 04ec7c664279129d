#pragma once

#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// One group of orthogonally connected land cells of a partial position.
struct LandComponent {
  int size = 0;
  int clue = 0;        // the clue number, 0 when the group holds no clue
  int first = 0;       // offset of its cells in LandComponents::members
  bool Complete() const { return clue > 0 && size == clue; }
};

// The land groups of a position, rebuilt from scratch on every call.
class LandComponents {
 public:
  // False when a group holds two clues or more cells than its clue.
  bool Build(const ExactPuzzle& puzzle, const States& states);

  // Group index per cell, -1 for cells that are not land.
  const std::vector<int>& ComponentOf() const { return component_of_; }
  const std::vector<LandComponent>& Components() const { return components_; }
  const int* Members(int component) const { return members_.data() + components_[component].first; }

 private:
  std::vector<int> component_of_;
  std::vector<LandComponent> components_;
  std::vector<int> members_;
};

}  // namespace vardeko::exact
