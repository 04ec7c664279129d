/*
 * Explores positions depth first. Continue pops a position, lets Propagate deduce what it can and
 * asks Choose for a cell; the position then goes back on the stack twice, with that cell as land
 * and as water. A position with no open cell is tested as a solution. The outcome is fixed when
 * the stack runs empty, a second solution turns up or stop_ answers true, and later calls just
 * return it.
 */
#include "solver/exact/water_first_search.h"

#include <cstdlib>

#include "solver/exact/full_check.h"

namespace vardeko::exact {

WaterFirstSearch::WaterFirstSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop,
                                   std::shared_ptr<const Implications> implications)
    : puzzle_(puzzle), stop_(std::move(stop)), implications_(std::move(implications)), propagator_(puzzle) {
  propagator_.UseImplications(implications_.get());
  stack_.push_back({std::move(start), -1, -1});
}

// Cells set by the region rule can give the propagator more to do, so the two alternate until the
// regions change nothing. After the first round decided is -1, as the later changes do not come
// from the branch cell alone.
bool WaterFirstSearch::Propagate(States& states, int decided) {
  for (;;) {
    if (!propagator_.Propagate(states, decided)) return false;
    decided = -1;
    bool changed = false;
    if (!regions_.Run(puzzle_, states, changed)) return false;
    if (!changed) return true;
  }
}

int WaterFirstSearch::Choose(const States& states, int last_water) const {
  const ExactPuzzle& p = puzzle_;
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int first_open = -1;
  int best = -1;
  int best_score = 0;
  for (const int cell : p.playing) {
    if (states[cell] != kUnknown) continue;
    if (first_open < 0) first_open = cell;
    int water = 0;
    int land = 0;
    for (const int step : steps) {
      water += states[cell + step] == kWater ? 1 : 0;
      land += states[cell + step] == kLand ? 1 : 0;
    }
    if (water == 0) continue;
    // Near the last water cell the water grows as one arm until it closes
    // a region, where the region rule prunes; beside land it meets the
    // islands' rules sooner.
    const int distance = last_water < 0 ? 0
                                         : std::abs(cell / p.stride - last_water / p.stride) +
                                               std::abs(cell % p.stride - last_water % p.stride);
    // Distance outweighs land, which is at most 3 here because one neighbour is water: distance 1
    // without land scores 9990, distance 2 with three land neighbours 9983. Equal scores keep the
    // earlier cell.
    const int score = 10'000 - 10 * distance + land;
    if (score > best_score) {
      best_score = score;
      best = cell;
    }
  }
  // No water yet: the first open cell, water or land, seeds it.
  return best >= 0 ? best : first_open;
}

std::optional<SearchOutcome> WaterFirstSearch::Continue(int nodes) {
  if (outcome_) return outcome_;
  constexpr int kPollEvery = 64;
  for (int done = 0; !stack_.empty(); ++done) {
    // A negative nodes means no limit. The stack is left intact, so the next call resumes with the
    // same position.
    if (nodes >= 0 && done >= nodes) return std::nullopt;
    if (done % kPollEvery == 0 && stop_()) return outcome_ = SearchOutcome::Stopped;
    Position position = std::move(stack_.back());
    stack_.pop_back();
    if (!Propagate(position.states, position.decided)) continue;
    const int cell = Choose(position.states, position.last_water);
    if (cell < 0) {
      if (IsSolution(puzzle_, position.states)) solutions_.push_back(std::move(position.states));
      if (solutions_.size() == 2) break;
      continue;
    }
    // Copied before position becomes the land branch, which keeps its old last_water. The water
    // branch is pushed last and so explored first.
    Position water{position.states, cell, cell};
    water.states[cell] = kWater;
    position.states[cell] = kLand;
    position.decided = cell;
    stack_.push_back(std::move(position));
    stack_.push_back(std::move(water));
  }
  stack_.clear();
  outcome_ = solutions_.empty() ? SearchOutcome::None : solutions_.size() == 1 ? SearchOutcome::One
                                                                               : SearchOutcome::Several;
  return outcome_;
}

}  // namespace vardeko::exact
