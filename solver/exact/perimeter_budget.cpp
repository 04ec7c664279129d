/*
 * Compares the least half perimeters the clues need with the most the water and frame allow, all
 * in whole numbers.
 */
#include "solver/exact/perimeter_budget.h"

namespace vardeko::exact {

int LeastHalfPerimeter(int cells) {
  // The least root with root * root >= 4 * cells: 5 cells give 20, so 4 is too small and 5 is
  // returned.
  int root = 0;
  while (root * root < 4 * cells) ++root;
  return root;
}

int PerimeterBudget(const ExactPuzzle& p) {
  int frame_sides = 0;
  for (const int cell : p.playing)
    for (const int next : {cell - p.stride, cell + p.stride, cell - 1, cell + 1})
      frame_sides += p.initial[next] == kOutside ? 1 : 0;
  // frame_sides is even: 4 * playing cells = 2 * inner sides + frame sides.
  return p.water_total + 1 + frame_sides / 2;
}

bool IslandPerimetersFit(const ExactPuzzle& p) {
  int least = 0;
  for (const int cell : p.playing)
    if (p.clue[cell] > 0) least += LeastHalfPerimeter(p.clue[cell]);
  return least <= PerimeterBudget(p);
}

}  // namespace vardeko::exact
