/*
 * Works out the facts the hint rules ask for about one position and keeps each until the next
 * Reset. Reset builds the land groups at once, because the reach and shape runs take them as
 * input; the other parts run on first request, behind a done flag. Later requests read the states
 * through a pointer, so the caller must leave them unchanged until it calls Reset again.
 */
#include "solver/hints/position_facts.h"

#include <algorithm>
#include <cstdlib>

namespace vardeko::hints {

using namespace exact;

void PositionFacts::Reset(const exact::States& states) {
  states_ = &states;
  land_ok_ = land_.Build(puzzle_, states);
  // Dropping the flags leaves the old results in place until a new run overwrites them, so a
  // reader has to go through the flag check first.
  reach_done_ = water_done_ = water_groups_done_ = open_groups_done_ = shapes_done_ = false;
}

bool PositionFacts::ReachOk() {
  if (!reach_done_) {
    reach_done_ = true;
    reach_found_.clear();
    reach_ok_ = reach_.Run(puzzle_, *states_, land_, reach_found_);
  }
  return reach_ok_;
}

const std::vector<Assignment>& PositionFacts::ReachFound() {
  ReachOk();
  return reach_found_;
}

const std::vector<int>& PositionFacts::ReachSources() {
  ReachOk();
  return reach_.Sources();
}

int PositionFacts::ReachFailedGroup() {
  ReachOk();
  return reach_.FailedGroup();
}

bool PositionFacts::WaterOk() {
  if (!water_done_) {
    water_done_ = true;
    water_found_.clear();
    water_ok_ = water_.Run(puzzle_, *states_, water_found_);
  }
  return water_ok_;
}

const std::vector<Assignment>& PositionFacts::WaterFound() {
  WaterOk();
  return water_found_;
}

const LandComponents& PositionFacts::GroupsOf(bool water_only, int without) {
  // The land flood, run on a view where the wanted cells count as land.
  const States& states = *states_;
  view_.assign(states.size(), kOutside);
  for (const int cell : puzzle_.playing) {
    const std::uint8_t state = states[cell];
    const bool wanted = water_only ? state == kWater : state == kWater || state == kUnknown;
    view_[cell] = wanted && cell != without ? kLand : kUnknown;
  }
  // OpenGroupsWithout gets a scratch object so that it cannot overwrite the cached open groups.
  // Its result lasts until the next such call.
  LandComponents& groups = water_only ? water_groups_ : without >= 0 ? scratch_groups_ : open_groups_;
  groups.Build(puzzle_, view_);  // water and open cells hold no clue: never false
  return groups;
}

const LandComponents& PositionFacts::WaterGroups() {
  if (!water_groups_done_) {
    water_groups_done_ = true;
    GroupsOf(true, -1);
  }
  return water_groups_;
}

const LandComponents& PositionFacts::OpenGroups() {
  if (!open_groups_done_) {
    open_groups_done_ = true;
    GroupsOf(false, -1);
  }
  return open_groups_;
}

const LandComponents& PositionFacts::OpenGroupsWithout(int cell) { return GroupsOf(false, cell); }

bool PositionFacts::ShapesOk() {
  if (!shapes_done_) {
    shapes_done_ = true;
    shapes_ok_ = shapes_.Run(puzzle_, *states_, land_);
  }
  return shapes_ok_;
}

const IslandShapes& PositionFacts::Shapes() {
  ShapesOk();
  return shapes_;
}

// Distance to the nearest focus cell decides, and the cell index breaks ties. With stride 7,
// Size() 49 and focus on cell 8, cell 10 is 2 away and gets 2 * 49 + 10 = 108, while cell 15 is 1
// away, gets 64 and comes first.
long PositionFacts::Key(int cell) const {
  if (focus_.empty()) return cell;
  const int stride = puzzle_.stride;
  int nearest = puzzle_.Size();
  for (const int f : focus_)
    nearest = std::min(nearest, std::abs(f / stride - cell / stride) + std::abs(f % stride - cell % stride));
  return static_cast<long>(nearest) * puzzle_.Size() + cell;
}

int PositionFacts::Count(std::uint8_t state) const {
  return static_cast<int>(std::count_if(puzzle_.playing.begin(), puzzle_.playing.end(),
                                        [&](int cell) { return (*states_)[cell] == state; }));
}

}  // namespace vardeko::hints
