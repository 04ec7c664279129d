#include "solver/hints/placed_water.h"

#include <algorithm>

namespace vardeko::hints {

using namespace exact;

namespace {

bool Open(std::uint8_t state) { return state == kUnknown || state == kWater; }

// Cells the search around new land may visit before the whole board is
// judged instead: the cells beside a shape mostly meet near it.
constexpr std::size_t kSearchBudget = 400;

}  // namespace

void PlacedWater::Reset(const ExactPuzzle& p, const States& states) {
  p_ = &p;
  states_ = &states;
  steps_[0] = -p.stride;
  steps_[1] = p.stride;
  steps_[2] = -1;
  steps_[3] = 1;
  region_of_.assign(p.Size(), -1);
  region_size_.clear();
  wet_regions_.clear();
  for (const int seed : p.playing) {
    if (!Open(states[seed]) || region_of_[seed] >= 0) continue;
    const int region = static_cast<int>(region_size_.size());
    int size = 0;
    bool wet = false;
    queue_.assign(1, seed);
    region_of_[seed] = region;
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      const int cell = queue_[next];
      ++size;
      wet = wet || states[cell] == kWater;
      for (const int step : steps_) {
        const int to = cell + step;
        if (region_of_[to] >= 0 || !Open(states[to])) continue;
        region_of_[to] = region;
        queue_.push_back(to);
      }
    }
    region_size_.push_back(size);
    if (wet) wet_regions_.push_back(region);
  }
  if (new_land_.size() != static_cast<std::size_t>(p.Size())) {
    new_land_.assign(p.Size(), 0);
    seen_.assign(p.Size(), 0);
    beside_mark_.assign(p.Size(), 0);
    land_stamp_ = search_stamp_ = 0;
  }
}

bool PlacedWater::RegionStaysWhole(int region) {
  // Every piece the new land could cut off touches it, so the region stays
  // whole when the open cells beside the new land all meet.
  if (++search_stamp_ == 0) {
    std::fill(beside_mark_.begin(), beside_mark_.end(), 0);
    std::fill(seen_.begin(), seen_.end(), 0);
    search_stamp_ = 1;
  }
  beside_.clear();
  for (const int cell : land_) {
    if (region_of_[cell] != region) continue;
    for (const int step : steps_) {
      const int to = cell + step;
      if (region_of_[to] != region || new_land_[to] == land_stamp_ || beside_mark_[to] == search_stamp_) continue;
      beside_mark_[to] = search_stamp_;
      beside_.push_back(to);
    }
  }
  if (beside_.size() <= 1) return true;
  std::size_t met = 0;
  queue_.assign(1, beside_[0]);
  seen_[beside_[0]] = search_stamp_;
  for (std::size_t next = 0; next < queue_.size(); ++next) {
    if (queue_.size() > kSearchBudget) return false;
    const int cell = queue_[next];
    if (beside_mark_[cell] == search_stamp_ && ++met == beside_.size()) return true;
    for (const int step : steps_) {
      const int to = cell + step;
      if (region_of_[to] != region || new_land_[to] == land_stamp_ || seen_[to] == search_stamp_) continue;
      seen_[to] = search_stamp_;
      queue_.push_back(to);
    }
  }
  return false;
}

PlacedWater::Answer PlacedWater::Judge(const std::vector<int>& land, const std::vector<int>& water) {
  const States& states = *states_;
  if (++land_stamp_ == 0) {  // wrapped: old marks would match again
    std::fill(new_land_.begin(), new_land_.end(), 0);
    land_stamp_ = 1;
  }
  land_.clear();
  touched_.clear();
  land_in_.clear();
  for (const int cell : land) {
    if (states[cell] != kUnknown || new_land_[cell] == land_stamp_) continue;
    new_land_[cell] = land_stamp_;
    land_.push_back(cell);
    const int region = region_of_[cell];
    const auto at = std::find(touched_.begin(), touched_.end(), region);
    if (at == touched_.end()) {
      touched_.push_back(region);
      land_in_.push_back(1);
    } else {
      ++land_in_[at - touched_.begin()];
    }
  }
  for (std::size_t k = 0; k < touched_.size(); ++k) {
    // A region cut in pieces may still be fine (a piece without water only
    // has to be land): the whole board tells.
    if (!RegionStaysWhole(touched_[k])) return Unsure;
  }
  // The regions stand as before, less the new land: the water must lie in
  // one of them, with room for all of it.
  int wet = -1;
  const auto add_wet = [&](int region) {
    if (wet == region) return true;
    if (wet >= 0) return false;
    wet = region;
    return true;
  };
  for (const int region : wet_regions_)
    if (!add_wet(region)) return Split;
  for (const int cell : water)
    if (!add_wet(region_of_[cell])) return Split;
  if (wet < 0) return Joined;
  int size = region_size_[wet];
  const auto at = std::find(touched_.begin(), touched_.end(), wet);
  if (at != touched_.end()) size -= land_in_[at - touched_.begin()];
  return size >= p_->water_total ? Joined : Split;
}

}  // namespace vardeko::hints
