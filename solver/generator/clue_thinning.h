#pragma once

#include <atomic>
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
  int max_tests = 0;           // changes tried at most; 0: two for every cell
  int threads = 1;             // changes checked at once; the outcome is the same for any number
};

// Makes a solution whose puzzle is proved unique look more like an
// author's: fewer clues and larger islands. It tries, in random order,
// joining islands through a water cell, drowning islands of 1 and growing
// islands, and keeps a change when the check of the goal's reasoning
// proves the puzzle unique again (the check near the change first, which
// is cheap and turns most bad changes down). Returns the solution after
// each change kept, in order, every one proved unique: each later puzzle
// needs as much reasoning as the one before or more, so a caller can step
// back when the last went too far.
std::vector<CellGrid> ThinClues(SolutionEditor& editor, const ThinningGoal& goal, std::mt19937& rng,
                                const std::atomic<bool>* cancel);

}  // namespace vardeko
