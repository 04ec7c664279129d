#pragma once

#include <atomic>
#include <random>
#include <vector>

#include "solver/generator/solution_editor.h"

namespace vardeko {

// The cells that the solver's rules, without trials, leave open on the
// solution's puzzle.
std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution);

// Changes the solution until the rules alone decide every cell of its
// puzzle, which proves it has no other solution. Each step scores a
// sample of the changes that fit the open cells (water joins an island or
// becomes an island of 1, land turns to water or takes its island's clue)
// by the cells the rules leave open after them, and makes the best that
// improve, about one for every ten open cells, far apart. Turning land to
// water costs extra, since it splits islands, until the solution is stuck;
// a stuck solution also draws changes from the cells around the open ones.
// This adds clues freely; thinning them comes next. False when the steps
// run out, nothing fits, or cancel is set.
bool SettleByRules(SolutionEditor& editor, std::mt19937& rng, const std::atomic<bool>* cancel);

}  // namespace vardeko
