/*
 * Splits the land of a position into connected groups by one flood fill per group, and gives up at
 * the first group that breaks its clue. A false result leaves the tables half filled:
 * component_of_ already names the failing group, while components_ lacks it.
 */
#include "solver/exact/land_components.h"

namespace vardeko::exact {

bool LandComponents::Build(const ExactPuzzle& p, const States& states) {
  component_of_.assign(p.Size(), -1);
  components_.clear();
  members_.clear();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  for (const int seed : p.playing) {
    if (states[seed] != kLand || component_of_[seed] >= 0) continue;
    const int id = static_cast<int>(components_.size());
    LandComponent group;
    group.first = static_cast<int>(members_.size());
    component_of_[seed] = id;
    members_.push_back(seed);
    // members_ doubles as the flood's queue: cells are appended as found.
    for (std::size_t next = group.first; next < members_.size(); ++next) {
      const int cell = members_[next];
      if (p.clue[cell] > 0) {
        if (group.clue > 0) return false;
        group.clue = p.clue[cell];
      }
      for (const int step : steps) {
        const int neighbour = cell + step;
        if (states[neighbour] == kLand && component_of_[neighbour] < 0) {
          component_of_[neighbour] = id;
          members_.push_back(neighbour);
        }
      }
    }
    group.size = static_cast<int>(members_.size()) - group.first;
    // Tested after the flood, since the clue may be the last cell found; a group below its clue
    // can still grow.
    if (group.clue > 0 && group.size > group.clue) return false;
    components_.push_back(group);
  }
  return true;
}

}  // namespace vardeko::exact
