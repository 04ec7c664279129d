#pragma once

#include <atomic>
#include <random>
#include <vector>

#include "solver/generator/solution_editor.h"
#include "solver/generator/uniqueness_check.h"

namespace vardeko {

// The cells that the solver's rules, without trials, leave open on the
// solution's puzzle.
std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution);

// Changes the solution until the rules alone decide every cell of its
// puzzle, or the given reasoning proves it unique, so it has no other
// solution. Each step looks at every
// group of open cells and, for about every ten open cells, makes the
// change among a sample of those that fit there (water joins an island
// or becomes an island of 1, land turns to water or takes its island's
// clue) after which the rules leave the fewest cells open. This adds
// clues freely; thinning them comes next. False when the steps run out,
// nothing fits, or cancel is set.
bool SettleByRules(SolutionEditor& editor, Reasoning reasoning, std::mt19937& rng, const std::atomic<bool>* cancel);

}  // namespace vardeko
