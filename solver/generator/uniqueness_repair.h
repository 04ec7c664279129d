#pragma once

#include <random>

#include "model/cell_grid.h"

namespace vardeko {

// Changes a solution so that a rival solution of its puzzle no longer
// fits: about one in six of the cells where the two differ (at least one)
// is turned. Water becomes land, growing the island next to it (its clue
// goes up by one) or starting a new island with clue 1; plain land becomes
// water, shrinking its island. The result is again a complete, correct
// solution. When no differing cell can be turned, a neighbour of one is
// turned instead, and failing that the clue of an island beside them moves
// within its island. False when none of this can be done.
bool SettleRivalDifferences(CellGrid& solution, const CellGrid& rival, int max_island, std::mt19937& rng);

}  // namespace vardeko
