/*
 * Splits the open cells into connected regions and derives cells that must be land or water. Run
 * has Visit fill the per-cell tables region by region, then fails if water lies in two regions or
 * its region is too small. Otherwise it reports dry regions as land and looks in the wet one for
 * unknown cells that hold the water together. Deductions are only appended to found; the states
 * stay as they are.
 */
#include "solver/exact/water_cuts.h"

namespace vardeko::exact {

namespace {
bool Open(std::uint8_t state) { return state == kUnknown || state == kWater; }
}  // namespace

bool WaterCuts::Run(const ExactPuzzle& p, const States& states, std::vector<Assignment>& found) {
  const int size = p.Size();
  // Only order_ needs clearing: the other tables may hold values of an earlier run, since Visit
  // sets a cell's entries when it enters the cell.
  order_.assign(size, 0);
  low_.resize(size);
  water_below_.resize(size);
  parent_.resize(size);
  next_step_.resize(size);
  wet_parts_.resize(size);
  separated_water_.resize(size);
  cells_.clear();
  counter_ = 0;

  std::vector<Region>& regions = regions_;
  regions.clear();
  int wet_regions = 0;
  int wet_region = -1;
  for (const int seed : p.playing) {
    if (!Open(states[seed]) || order_[seed] != 0) continue;
    const Region region = Visit(p, states, seed);
    if (region.water > 0) {
      ++wet_regions;
      wet_region = static_cast<int>(regions.size());
    }
    regions.push_back(region);
  }
  if (wet_regions > 1) return false;
  // Without any water yet, no region can be ruled out as its place, so nothing follows.
  if (wet_regions == 0) return true;

  const Region& wet = regions[wet_region];
  if (wet.size < p.water_total) return false;
  for (int r = 0; r < static_cast<int>(regions.size()); ++r) {
    if (r == wet_region) continue;
    // No water can reach these cells.
    for (int i = 0; i < regions[r].size; ++i) found.push_back({cells_[regions[r].first + i], kLand});
  }
  const int* wet_cells = cells_.data() + wet.first;
  if (wet.size == p.water_total) {
    // All of the region is needed as water.
    for (int i = 0; i < wet.size; ++i)
      if (states[wet_cells[i]] == kUnknown) found.push_back({wet_cells[i], kWater});
    return true;
  }
  if (wet.water < 2) return true;
  for (int i = 0; i < wet.size; ++i) {
    const int cell = wet_cells[i];
    if (states[cell] != kUnknown) continue;
    // With 5 water cells in the region and one cut subtree holding 2, the other 3 lie on the
    // parent's side: parts goes from 1 to 2 and the cell must be water.
    int parts = wet_parts_[cell];
    // Everything outside the cut subtrees stays together; the root has no outside.
    if (parent_[cell] >= 0 && wet.water - separated_water_[cell] > 0) ++parts;
    if (parts >= 2) found.push_back({cell, kWater});
  }
  return true;
}

WaterCuts::Region WaterCuts::Visit(const ExactPuzzle& p, const States& states, int seed) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  Region region{static_cast<int>(cells_.size()), 0, 0};
  auto enter = [&](int cell, int parent) {
    order_[cell] = low_[cell] = ++counter_;
    water_below_[cell] = states[cell] == kWater ? 1 : 0;
    parent_[cell] = parent;
    next_step_[cell] = 0;
    wet_parts_[cell] = 0;
    separated_water_[cell] = 0;
    stack_.push_back(cell);
    cells_.push_back(cell);
  };
  stack_.clear();
  enter(seed, -1);
  while (!stack_.empty()) {
    const int cell = stack_.back();
    if (next_step_[cell] < 4) {
      const int next = cell + steps[next_step_[cell]++];
      if (!Open(states[next])) continue;
      if (order_[next] == 0) enter(next, cell);
      else if (next != parent_[cell] && order_[next] < low_[cell]) low_[cell] = order_[next];
      continue;
    }
    // All four neighbours are done, so the cell's low link and water count are final and can be
    // passed up to its parent.
    stack_.pop_back();
    const int parent = parent_[cell];
    if (parent < 0) continue;
    water_below_[parent] += water_below_[cell];
    if (low_[cell] < low_[parent]) low_[parent] = low_[cell];
    // If parent has order 3, a low link of 3 means the subtree gets back no further than parent,
    // while 2 means it has a way around. The root has order 1 in the first region, so each of its
    // subtrees passes this test.
    if (low_[cell] >= order_[parent] && water_below_[cell] > 0) {
      // Removing parent cuts this subtree, and it holds water.
      ++wet_parts_[parent];
      separated_water_[parent] += water_below_[cell];
    }
  }
  region.size = static_cast<int>(cells_.size()) - region.first;
  region.water = water_below_[seed];
  return region;
}

}  // namespace vardeko::exact
