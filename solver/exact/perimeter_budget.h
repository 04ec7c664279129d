#pragma once

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// A counting bound for boards of little water. Islands never touch, so
// their perimeters together are the sides of land cells that face water
// or the frame (the grid's edge and Border cells). Counting every side of
// every playing cell once, that total is 4 water - 2 water-water sides -
// 2 water-frame sides + frame sides, and connected water has at least
// water - 1 sides inside it: so the islands' perimeters add up to at most
// 2 water + 2 + frame sides. No island of n cells has a perimeter below
// 2 * ceil(2 * sqrt(n)). Clues whose least perimeters exceed that cannot
// all be islands at once, however they lie; the searches would have to
// refute every packing one by one.
bool IslandPerimetersFit(const ExactPuzzle& puzzle);

// water + 1 + frame sides / 2: what the islands' half perimeters and the
// water's sides on the frame may add up to at most.
int PerimeterBudget(const ExactPuzzle& puzzle);

// ceil(2 * sqrt(cells)): half the least perimeter of an island of that size.
int LeastHalfPerimeter(int cells);

}  // namespace vardeko::exact
