#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/hints/hint_rules.h"

namespace vardeko::hints {

// One decided cell and why. Cells are flat indices of the puzzle's
// (rows+2) x (cols+2) layout.
struct Deduction {
  int cell = -1;
  std::uint8_t state = exact::kUnknown;  // kLand or kWater
  Rule rule = Rule::CompleteIsland;
  std::vector<int> reasons;  // the cells it follows from
  std::string sentence;      // "Row 3, column 4 is water: ..."
  // The reason as it would hold after an assumption, for a trial's chain:
  // "the island of the 3 in row 2, column 4 would be complete".
  std::string supposed_why;
  // Trials only: the value assumed is the other one; these steps follow
  // from it, and then the rule in broken_sentence breaks.
  std::vector<Deduction> chain;
  std::string broken_sentence;
  std::vector<int> broken_cells;  // where the break shows (none for the clues' total)
  // Set by the rules that look at a few cells only: the cells whose values
  // the step needs. A chain drops the links nothing it needs follows from.
  bool local = false;
  std::vector<int> support;
};

// What one search of a position found.
struct Finding {
  enum Kind { Nothing, Step, Broken } kind = Nothing;
  // Step: the deduction. Broken: rule is the level that noticed, sentence
  // says what breaks ("the water is cut in two"), broken_sentence the same
  // after an assumption ("the water would be cut in two"), reasons the cells.
  Deduction step;
};

}  // namespace vardeko::hints
