/*
 * Checks a position against the rules from scratch: one pass over the cells for undecided ones and
 * water blocks, then the land groups, then a flood fill of the water.
 */
#include "solver/exact/full_check.h"

#include <vector>

#include "solver/exact/land_components.h"

namespace vardeko::exact {

bool IsSolution(const ExactPuzzle& p, const States& states) {
  int water = 0;
  int first_water = -1;
  for (const int cell : p.playing) {
    if (states[cell] == kUnknown) return false;
    if (states[cell] != kWater) continue;
    ++water;
    if (first_water < 0) first_water = cell;
    // Each cell is tested as the top left corner of a block; at the right and bottom edges the
    // ring is Outside, so no block matches there.
    if (states[cell + 1] == kWater && states[cell + p.stride] == kWater &&
        states[cell + p.stride + 1] == kWater)
      return false;
  }
  LandComponents land;
  if (!land.Build(p, states)) return false;
  for (const LandComponent& group : land.Components())
    if (!group.Complete()) return false;
  // Without water first_water is still -1 and must not be used as an index.
  if (water == 0) return true;

  std::vector<char> seen(p.Size(), 0);
  std::vector<int> queue{first_water};
  seen[first_water] = 1;
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int step : steps) {
      const int neighbour = queue[next] + step;
      if (states[neighbour] == kWater && !seen[neighbour]) {
        seen[neighbour] = 1;
        queue.push_back(neighbour);
      }
    }
  }
  // Each water cell enters the queue at most once, so a smaller count means some water is cut off.
  return static_cast<int>(queue.size()) == water;
}

}  // namespace vardeko::exact
