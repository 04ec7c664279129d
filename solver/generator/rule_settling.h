#pragma once

#include <atomic>
#include <random>
#include <vector>

#include "solver/generator/solution_editor.h"

namespace vardeko {

// The cells that the solver's rules, without trials, leave open on the
// solution's puzzle.
std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution);

// The same when only the cells in `window` are open at the start and
// every other cell holds the solution's value: quicker, and never more
// open cells than the whole board has (the rules decide more from more).
std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution, const std::vector<int>& window);

struct SettlingLimits {
  int max_steps = 0;          // 0: by the board's size
  bool may_add_clues = true;  // false: no change may start an island or split one
  std::size_t sample = 48;    // changes scored a step, at least
  // When set, open cells are counted with only these cells open at the
  // start (see above): a repair near a change. The last count is then
  // the window's too, and the caller proves the whole board.
  const std::vector<int>* window = nullptr;
  int threads = 1;            // changes scored at once; the outcome is the same for any number
  // Without may_add_clues, a cut may still split an island into pieces
  // then, but no change may leave a new island of 1: a repair may trade a
  // 1 for a larger island's split. Only where RepairsMaySplit.
  bool may_split = false;
};

// Whether a repair on a board of this many cells may split an island
// (up to 30 x 30).
bool RepairsMaySplit(int cells);

// Changes the solution until the rules alone decide every cell of its
// puzzle, which proves it has no other solution. Each step scores a
// sample of the changes that fit the open cells (water joins an island or
// becomes an island of 1, land turns to water or takes its island's clue)
// by the cells the rules leave open after them, and makes the best that
// improve, about one for every ten open cells, far apart. Turning land to
// water costs extra, since it splits islands, and so does a new island of
// 1, which authors use sparingly, until the solution is stuck;
// a stuck solution also draws changes from the cells around the open ones.
// A cut grows or drowns a piece of one cell it leaves where it can (see
// SolutionEditor::Cut). Once the whole board is proved, each island of 1
// grows or joins a neighbour where the rules still prove it after.
// With may_add_clues this adds clues freely, and thinning them comes
// next; without, it repairs a thinned solution. False when the steps run
// out, nothing fits, or cancel is set.
bool SettleByRules(SolutionEditor& editor, std::mt19937& rng, const std::atomic<bool>* cancel,
                   const SettlingLimits& limits = {});

}  // namespace vardeko
