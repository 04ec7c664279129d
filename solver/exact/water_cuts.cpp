#include "solver/exact/water_cuts.h"

namespace vardeko::exact {

namespace {
bool Open(std::uint8_t state) { return state == kUnknown || state == kWater; }
}  // namespace

bool WaterCuts::Run(const ExactPuzzle& p, const States& states, std::vector<Assignment>& found) {
  const int size = p.Size();
  region_of_.assign(size, -1);
  const int steps[4] = {-p.stride, p.stride, -1, 1};

  // Regions of open cells, with their size and water count.
  struct Region {
    int seed;
    int size;
    int water;
  };
  std::vector<Region> regions;
  int wet_regions = 0;
  int wet_region = -1;
  for (const int seed : p.playing) {
    if (!Open(states[seed]) || region_of_[seed] >= 0) continue;
    const int id = static_cast<int>(regions.size());
    Region region{seed, 0, 0};
    queue_.clear();
    queue_.push_back(seed);
    region_of_[seed] = id;
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      const int cell = queue_[next];
      ++region.size;
      if (states[cell] == kWater) ++region.water;
      for (const int step : steps) {
        const int neighbour = cell + step;
        if (Open(states[neighbour]) && region_of_[neighbour] < 0) {
          region_of_[neighbour] = id;
          queue_.push_back(neighbour);
        }
      }
    }
    if (region.water > 0) {
      ++wet_regions;
      wet_region = id;
    }
    regions.push_back(region);
  }
  if (wet_regions > 1) return false;
  if (wet_regions == 0) return true;

  const Region& wet = regions[wet_region];
  if (wet.size < p.water_total) return false;
  for (const int cell : p.playing) {
    if (states[cell] != kUnknown) continue;
    const int region = region_of_[cell];
    if (region != wet_region) found.push_back({cell, kLand});       // no water can reach it
    else if (wet.size == p.water_total) found.push_back({cell, kWater});  // all of it is needed
  }
  if (wet.size == p.water_total) return true;
  if (wet.water >= 2) FindCuts(p, states, wet.seed, wet.water, found);
  return true;
}

void WaterCuts::FindCuts(const ExactPuzzle& p, const States& states, int seed, int region_water,
                         std::vector<Assignment>& found) {
  const int size = p.Size();
  order_.assign(size, 0);
  low_.resize(size);
  water_below_.resize(size);
  parent_.resize(size);
  next_step_.resize(size);
  wet_parts_.resize(size);
  separated_water_.resize(size);
  const int steps[4] = {-p.stride, p.stride, -1, 1};

  int counter = 0;
  auto enter = [&](int cell, int parent) {
    order_[cell] = low_[cell] = ++counter;
    water_below_[cell] = states[cell] == kWater ? 1 : 0;
    parent_[cell] = parent;
    next_step_[cell] = 0;
    wet_parts_[cell] = 0;
    separated_water_[cell] = 0;
    stack_.push_back(cell);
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
    stack_.pop_back();
    const int parent = parent_[cell];
    if (parent < 0) continue;
    water_below_[parent] += water_below_[cell];
    if (low_[cell] < low_[parent]) low_[parent] = low_[cell];
    if (low_[cell] >= order_[parent] && water_below_[cell] > 0) {
      // Removing parent cuts this subtree, and it holds water.
      ++wet_parts_[parent];
      separated_water_[parent] += water_below_[cell];
    }
  }

  for (const int cell : p.playing) {
    if (order_[cell] == 0 || states[cell] != kUnknown) continue;
    int parts = wet_parts_[cell];
    // Everything outside the cut subtrees stays together; the root has no outside.
    if (parent_[cell] >= 0 && region_water - separated_water_[cell] > 0) ++parts;
    if (parts >= 2) found.push_back({cell, kWater});
  }
}

}  // namespace vardeko::exact
