#pragma once

#include <atomic>
#include <functional>
#include <random>
#include <vector>

#include "solver/generator/solution_editor.h"
#include "solver/generator/uniqueness_check.h"

namespace vardeko {

struct ThinningGoal {
  double clue_density = 0.12;  // stop once clue cells per cell are down to this
  double min_land = 0.40;      // the share of land stays between these
  double max_land = 0.55;
  Reasoning reasoning = Reasoning::Trials;
  int max_tests = 0;           // changes tried at most; 0: six a cell with the rules, four with more
  // Side steps (a clue moved, a cell of an island trimmed) taken when no
  // thinning change fits; 0: a fifth of the cells.
  int max_side_steps = 0;
  // With the rules' reasoning, a change the rules leave at most this many
  // cells open for is repaired (see ThinClues); 0: never.
  int repair_open = 0;
  int threads = 1;             // changes checked at once; the outcome is the same for any number
  // Asked after each change kept, with the solutions kept so far; false
  // ends the thinning there. Unset: it goes on to the density.
  std::function<bool(const std::vector<CellGrid>& kept)> go_on;
};

// Makes a solution whose puzzle is proved unique look more like an
// author's: fewer clues and larger islands. It tries, in random order,
// joining islands through a water cell, drowning islands of 1 and growing
// islands, and keeps each change that the check of the goal's reasoning
// proves unique again (the check near the change first, which is cheap
// and turns most bad changes down). A change that fails is not tried
// again until the solution changes near it. When none fits, a side step
// that keeps the clues but moves one or trims an island opens new ways.
// With the rules' reasoning, a change that leaves only a few cells open
// may be repaired by a few changes near them that add no 1 (settling
// without new clues, though an island may split into larger pieces),
// when it still gains, a 1 counting as two clues. It stops once the clues are
// down to the goal's density and at most one in ten is a 1; past that
// density only the changes that take a 1 away are tried. Returns the solution after
// each change kept, in order, every one proved unique; a caller steps
// back when the last went too far.
std::vector<CellGrid> ThinClues(SolutionEditor& editor, const ThinningGoal& goal, std::mt19937& rng,
                                const std::atomic<bool>* cancel);

}  // namespace vardeko
