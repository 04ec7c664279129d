/*
 * Floods the cells that are not water into regions and judges each by its clues and land once its
 * flood has ended.
 */
#include "solver/exact/open_regions.h"

namespace vardeko::exact {

bool OpenRegions::Run(const ExactPuzzle& p, States& states, bool& changed) {
  changed = false;
  region_of_.assign(p.Size(), -1);
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int region = 0;
  for (const int seed : p.playing) {
    if (states[seed] == kWater || region_of_[seed] >= 0) continue;
    cells_.assign(1, seed);
    region_of_[seed] = region;
    int clues = 0;
    bool land = false;
    for (std::size_t next = 0; next < cells_.size(); ++next) {
      const int cell = cells_[next];
      clues += p.clue[cell];
      land = land || states[cell] == kLand;
      for (const int step : steps) {
        const int neighbour = cell + step;
        const std::uint8_t state = states[neighbour];
        if ((state == kLand || state == kUnknown) && region_of_[neighbour] < 0) {
          region_of_[neighbour] = region;
          cells_.push_back(neighbour);
        }
      }
    }
    // Clues 3 and 4 in a region of 6 cells fail, as 7 > 6; the water needed between them is not
    // counted.
    if (clues > static_cast<int>(cells_.size())) return false;
    if (clues == 0) {
      if (land) return false;
      // The whole region is numbered and borders no other region, so rewriting it here cannot
      // disturb a later flood.
      for (const int cell : cells_) states[cell] = kWater;
      changed = true;
    }
    ++region;
  }
  return true;
}

}  // namespace vardeko::exact
