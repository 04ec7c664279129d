#include "solver/exact/solution_search.h"

#include <algorithm>

#include "solver/exact/full_check.h"

namespace vardeko::exact {

namespace {
// Thrown from deep inside the search when a limit stops it.
struct SearchStopped {};
}  // namespace

SolutionSearch::SolutionSearch(const ExactPuzzle& puzzle, const SearchLimits& limits)
    : puzzle_(puzzle), propagator_(puzzle), limits_(limits) {
  if (limits_.time_limit.count() > 0) deadline_ = std::chrono::steady_clock::now() + limits_.time_limit;
}

void SolutionSearch::CheckLimits() {
  if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) throw SearchStopped{};
  if (limits_.time_limit.count() > 0 && std::chrono::steady_clock::now() >= deadline_)
    throw SearchStopped{};
}

void SolutionSearch::Run() {
  States start = puzzle_.initial;
  try {
    CheckLimits();
    if (propagator_.Propagate(start)) Explore(start);
  } catch (const SearchStopped&) {
    stopped_ = true;
  }
}

void SolutionSearch::Explore(States& states) {
  Branch branch;
  if (!Probe(states, branch)) return;
  if (branch.cell < 0) {
    if (IsSolution(puzzle_, states)) solutions_.push_back(states);
    return;
  }
  // The trial that decided more first: it fails or finishes sooner.
  const auto open_cells = [](const States& s) { return std::count(s.begin(), s.end(), kUnknown); };
  States first = std::move(branch.land);
  States second = std::move(branch.water);
  if (open_cells(second) < open_cells(first)) std::swap(first, second);
  Explore(first);
  if (solutions_.size() >= 2) return;
  Explore(second);
}

bool SolutionSearch::Probe(States& states, Branch& branch) {
  const int size = puzzle_.Size();
  skip_land_.assign(size, 0);
  skip_water_.assign(size, 0);
  bool changed = true;
  while (changed) {
    changed = false;
    branch.cell = -1;
    branch.score = -1;
    bool any_unknown = false;
    for (const int cell : puzzle_.playing) {
      if (states[cell] != kUnknown) continue;
      any_unknown = true;
      if (skip_land_[cell] && skip_water_[cell]) continue;
      CheckLimits();
      trial_land_ = states;
      trial_land_[cell] = kLand;
      const bool land_ok = propagator_.Propagate(trial_land_);
      trial_water_ = states;
      trial_water_[cell] = kWater;
      const bool water_ok = propagator_.Propagate(trial_water_);
      if (!land_ok && !water_ok) return false;
      if (!land_ok || !water_ok) {
        states.swap(land_ok ? trial_land_ : trial_water_);
        std::fill(skip_land_.begin(), skip_land_.end(), 0);
        std::fill(skip_water_.begin(), skip_water_.end(), 0);
        changed = true;
        continue;
      }
      // Both values are possible: keep what both agree on, and remember
      // which other trials these two already cover.
      int agreed = 0;
      std::int64_t land_decided = 0;
      std::int64_t water_decided = 0;
      for (const int other : puzzle_.playing) {
        if (states[other] != kUnknown) continue;
        const std::uint8_t by_land = trial_land_[other];
        const std::uint8_t by_water = trial_water_[other];
        if (by_land != kUnknown) ++land_decided;
        if (by_water != kUnknown) ++water_decided;
        if (by_land == by_water && by_land != kUnknown) {
          states[other] = by_land;
          ++agreed;
        }
        if (by_land == kLand || by_water == kLand) skip_land_[other] = 1;
        if (by_land == kWater || by_water == kWater) skip_water_[other] = 1;
      }
      if (agreed > 0) {
        if (!propagator_.Propagate(states)) return false;
        std::fill(skip_land_.begin(), skip_land_.end(), 0);
        std::fill(skip_water_.begin(), skip_water_.end(), 0);
        changed = true;
        continue;
      }
      const std::int64_t score = (land_decided + 1) * (water_decided + 1);
      if (score > branch.score) {
        branch.cell = cell;
        branch.score = score;
        branch.land = trial_land_;
        branch.water = trial_water_;
      }
    }
    if (!any_unknown) {
      branch.cell = -1;
      return true;
    }
    if (changed) continue;
    if (branch.cell < 0) {
      // Every open cell was covered by another trial: branch on the first.
      for (const int cell : puzzle_.playing) {
        if (states[cell] != kUnknown) continue;
        branch.land = states;
        branch.land[cell] = kLand;
        branch.water = states;
        branch.water[cell] = kWater;
        const bool land_ok = propagator_.Propagate(branch.land);
        const bool water_ok = propagator_.Propagate(branch.water);
        if (!land_ok && !water_ok) return false;
        branch.cell = cell;
        if (!land_ok || !water_ok) {
          states.swap(land_ok ? branch.land : branch.water);
          changed = true;
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace vardeko::exact
