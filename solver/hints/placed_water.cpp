#include "solver/hints/placed_water.h"

#include <algorithm>

namespace vardeko::hints {

using namespace exact;

namespace {

bool Open(std::uint8_t state) { return state == kUnknown || state == kWater; }

// Cells a search for the pieces the new land leaves may visit: the cells
// beside a shape mostly meet near it, and pieces cut off are small.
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
  region_water_.clear();
  wet_regions_.clear();
  for (const int seed : p.playing) {
    if (!Open(states[seed]) || region_of_[seed] >= 0) continue;
    const int region = static_cast<int>(region_size_.size());
    int size = 0;
    int water = 0;
    queue_.assign(1, seed);
    region_of_[seed] = region;
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      const int cell = queue_[next];
      ++size;
      if (states[cell] == kWater) ++water;
      for (const int step : steps_) {
        const int to = cell + step;
        if (region_of_[to] >= 0 || !Open(states[to])) continue;
        region_of_[to] = region;
        queue_.push_back(to);
      }
    }
    region_size_.push_back(size);
    region_water_.push_back(water);
    if (water > 0) wet_regions_.push_back(region);
  }
  if (new_land_.size() != static_cast<std::size_t>(p.Size())) {
    new_land_.assign(p.Size(), 0);
    seen_.assign(p.Size(), 0);
    beside_mark_.assign(p.Size(), 0);
    new_water_.assign(p.Size(), 0);
    piece_of_.assign(p.Size(), -1);
    land_stamp_ = search_stamp_ = 0;
  }
}

bool PlacedWater::CountPieces(int region, int new_land_in_region, int new_water_in_region) {
  // Every piece touches the new land, so a search from each open cell
  // beside it finds them all. One piece may be left unsearched, too large
  // or the last: it is what the others leave of the region.
  if (++search_stamp_ == 0) {
    std::fill(beside_mark_.begin(), beside_mark_.end(), 0);
    std::fill(seen_.begin(), seen_.end(), 0);
    search_stamp_ = 1;
  }
  const States& states = *states_;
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
  int size_left = region_size_[region] - new_land_in_region;
  int water_left = region_water_[region] + new_water_in_region;
  std::size_t beside_met = 0;
  // piece_of_: the search that met a cell; the unsearched piece is that
  // of search `rest`, which any later search meeting it joins.
  int rest = -1;
  for (std::size_t k = 0; k < beside_.size(); ++k) {
    const int from = beside_[k];
    if (seen_[from] == search_stamp_) continue;
    const int id = static_cast<int>(k);
    search_.assign(1, from);
    seen_[from] = search_stamp_;
    piece_of_[from] = id;
    ++beside_met;
    int water = 0;
    bool unsearched = false;
    for (std::size_t next = 0; next < search_.size() && !unsearched; ++next) {
      const int cell = search_[next];
      if (states[cell] == kWater || new_water_[cell] == land_stamp_) ++water;
      for (const int step : steps_) {
        const int to = cell + step;
        if (region_of_[to] != region || new_land_[to] == land_stamp_) continue;
        if (seen_[to] == search_stamp_) {
          if (piece_of_[to] != id) unsearched = true;  // only the unsearched piece is open to meet
          continue;
        }
        seen_[to] = search_stamp_;
        piece_of_[to] = id;
        search_.push_back(to);
        if (beside_mark_[to] == search_stamp_) ++beside_met;
      }
      if (unsearched) {
        if (rest < 0) return false;  // cannot happen: searched pieces are whole
        break;
      }
      // Too large, or holding every cell beside the new land still unmet:
      // leave the rest of this piece unsearched.
      if (search_.size() > kSearchBudget || beside_met == beside_.size()) {
        if (rest >= 0) return false;
        rest = id;
        unsearched = true;
      }
    }
    if (unsearched) {
      for (const int cell : search_) piece_of_[cell] = rest;
      continue;
    }
    size_left -= static_cast<int>(search_.size());
    water_left -= water;
    if (water > 0) wet_pieces_.push_back({region, static_cast<int>(search_.size()), water});
  }
  if (water_left > 0) wet_pieces_.push_back({region, size_left, water_left});
  return true;
}

PlacedWater::Answer PlacedWater::Judge(const std::vector<int>& land, const std::vector<int>& water) {
  const States& states = *states_;
  if (++land_stamp_ == 0) {  // wrapped: old marks would match again
    std::fill(new_land_.begin(), new_land_.end(), 0);
    std::fill(new_water_.begin(), new_water_.end(), 0);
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
  // The water afterwards: the regions the new land leaves alone keep theirs,
  // each touched region in pieces.
  wet_pieces_.clear();
  std::vector<int>& untouched_wet = queue_;
  untouched_wet.clear();
  for (const int region : wet_regions_)
    if (std::find(touched_.begin(), touched_.end(), region) == touched_.end()) untouched_wet.push_back(region);
  water_in_.assign(touched_.size(), 0);
  for (const int cell : water) {
    if (new_water_[cell] == land_stamp_) continue;
    new_water_[cell] = land_stamp_;
    const int region = region_of_[cell];
    const auto at = std::find(touched_.begin(), touched_.end(), region);
    if (at != touched_.end()) ++water_in_[at - touched_.begin()];
    else if (std::find(untouched_wet.begin(), untouched_wet.end(), region) == untouched_wet.end())
      untouched_wet.push_back(region);
  }
  if (untouched_wet.size() > 1) return Split;
  for (const int region : untouched_wet) wet_pieces_.push_back({region, region_size_[region], 1});
  for (std::size_t k = 0; k < touched_.size(); ++k) {
    if (!CountPieces(touched_[k], land_in_[k], water_in_[k])) return Unsure;
    if (wet_pieces_.size() > 1) return Split;
  }
  if (wet_pieces_.empty()) return Joined;
  return wet_pieces_.front().size >= p_->water_total ? Joined : Split;
}

}  // namespace vardeko::hints
