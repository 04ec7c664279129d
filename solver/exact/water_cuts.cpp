#include "solver/exact/water_cuts.h"

namespace vardeko::exact {

namespace {
bool Open(std::uint8_t state) { return state == kUnknown || state == kWater; }
}  // namespace

bool WaterCuts::Run(const ExactPuzzle& p, const States& states, std::vector<Assignment>& found) {
  walk_.Reset(p.Size());
  const auto open = [&states](int cell) { return Open(states[cell]); };
  const auto water = [&states](int cell) { return states[cell] == kWater ? 1 : 0; };

  std::vector<Region>& regions = regions_;
  regions.clear();
  int wet_regions = 0;
  int wet_region = -1;
  for (const int seed : p.playing) {
    if (!Open(states[seed]) || walk_.Visited(seed)) continue;
    Region region{static_cast<int>(walk_.Cells().size()), 0, 0};
    region.water = walk_.Walk(seed, p.stride, open, water);
    region.size = static_cast<int>(walk_.Cells().size()) - region.first;
    if (region.water > 0) {
      ++wet_regions;
      wet_region = static_cast<int>(regions.size());
    }
    regions.push_back(region);
  }
  if (wet_regions > 1) return false;
  if (wet_regions == 0) return true;

  const std::vector<int>& cells = walk_.Cells();
  const Region& wet = regions[wet_region];
  if (wet.size < p.water_total) return false;
  for (int r = 0; r < static_cast<int>(regions.size()); ++r) {
    if (r == wet_region) continue;
    // No water can reach these cells.
    for (int i = 0; i < regions[r].size; ++i) found.push_back({cells[regions[r].first + i], kLand});
  }
  const int* wet_cells = cells.data() + wet.first;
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
    int parts = walk_.CutParts(cell);
    // Everything outside the cut subtrees stays together; the root has no outside.
    if (!walk_.IsRoot(cell) && wet.water - walk_.CutWeight(cell) > 0) ++parts;
    if (parts >= 2) found.push_back({cell, kWater});
  }
  return true;
}

}  // namespace vardeko::exact
