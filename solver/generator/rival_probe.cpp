#include "solver/generator/rival_probe.h"

#include <algorithm>
#include <cstdlib>

#include "solver/exact/full_check.h"
#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

std::uint8_t Other(std::uint8_t state) { return state == exact::kLand ? exact::kWater : exact::kLand; }

}  // namespace

exact::States SolutionStates(const exact::ExactPuzzle& puzzle, const CellGrid& solution) {
  exact::States states = puzzle.initial;
  for (int cell : puzzle.playing) states[cell] = IsLand(solution.data()[cell]) ? exact::kLand : exact::kWater;
  return states;
}

RivalProbe::RivalProbe(const exact::ExactPuzzle& puzzle, const exact::States& solution)
    : puzzle_(puzzle), solution_(solution), propagator_(puzzle) {}

bool RivalProbe::Propagate(exact::States& states, int decided) {
  ++spent_;
  return propagator_.Propagate(states, decided);
}

ProbeOutcome RivalProbe::Run(const exact::States& start, std::mt19937& rng) {
  ProbeOutcome outcome;
  exact::States known = start;
  // The solution obeys the rules and extends the start, so the rules
  // cannot refute it.
  Propagate(known, -1);
  // Cells near a rival found: the rival is settled there, and another
  // rival in the same place would only say the same.
  std::vector<char> covered(known.size(), 0);
  const auto cover = [&](int cell) {
    const int r = cell / puzzle_.stride, c = cell % puzzle_.stride;
    for (int dr = -2; dr <= 2; ++dr)
      for (int dc = std::abs(dr) - 2; dc <= 2 - std::abs(dr); ++dc)
        if (r + dr >= 1 && r + dr <= puzzle_.rows && c + dc >= 1 && c + dc <= puzzle_.cols)
          covered[(r + dr) * puzzle_.stride + c + dc] = 1;
  };
  const auto open_cells = [&] {
    std::vector<int> open;
    for (int cell : puzzle_.playing)
      if (known[cell] == exact::kUnknown && !covered[cell]) open.push_back(cell);
    return open;
  };
  // A trial that holds shows that the trials of the cells it sets against
  // the solution hold too (the rules only ever decide more from more), so
  // they wait for the next round. Only a round without progress decides
  // the outcome, and in that one nothing is skipped wrongly.
  std::vector<char> skip(known.size(), 0);
  for (bool progress = true; progress && !(work_limit_ > 0 && spent_ >= work_limit_);) {
    progress = false;
    std::fill(skip.begin(), skip.end(), 0);
    std::vector<int> open = open_cells();
    Shuffle(open.begin(), open.end(), rng);
    if (!first_.empty())
      std::stable_partition(open.begin(), open.end(), [this](int cell) { return first_[cell] != 0; });
    for (int cell : open) {
      if (work_limit_ > 0 && spent_ >= work_limit_) break;
      if (known[cell] != exact::kUnknown || covered[cell] || skip[cell]) continue;
      exact::States trial = known;
      trial[cell] = Other(solution_[cell]);
      if (!Propagate(trial, cell)) {
        if (!trials_) continue;
        known[cell] = solution_[cell];
        Propagate(known, cell);
        progress = true;
        continue;
      }
      for (int i : puzzle_.playing)
        if (known[i] == exact::kUnknown && trial[i] != exact::kUnknown && trial[i] != solution_[i]) skip[i] = 1;
      if ((first_.empty() || first_[cell]) && CompleteNear(trial, cell)) {
        std::vector<int>& differences = outcome.rivals.emplace_back();
        for (int i : puzzle_.playing)
          if (trial[i] != solution_[i]) differences.push_back(i);
        for (int i : differences) cover(i);
        if (stop_at_rival_) return outcome;
      }
    }
  }
  outcome.open = open_cells();
  return outcome;
}

bool RivalProbe::FillFits(exact::States& states) const {
  exact::States filled = states;
  for (int cell : puzzle_.playing)
    if (filled[cell] == exact::kUnknown) filled[cell] = solution_[cell];
  if (!exact::IsSolution(puzzle_, filled)) return false;
  states = std::move(filled);
  return true;
}

bool RivalProbe::CompleteNear(exact::States& states, int near) {
  if (FillFits(states)) return true;
  // One more cell against the solution, the nearest first: a rival that
  // moves a piece of an island usually needs the cell it moves to.
  const int stride = puzzle_.stride;
  const auto distance = [&](int cell) {
    return std::abs(cell / stride - near / stride) + std::abs(cell % stride - near % stride);
  };
  order_.clear();
  for (int cell : puzzle_.playing)
    if (states[cell] == exact::kUnknown) order_.push_back(cell);
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return distance(a) < distance(b); });
  if (order_.size() > static_cast<std::size_t>(search_budget_)) order_.resize(search_budget_);
  for (int cell : order_) {
    exact::States trial = states;
    trial[cell] = Other(solution_[cell]);
    if (Propagate(trial, cell) && FillFits(trial)) {
      states = std::move(trial);
      return true;
    }
  }
  return false;
}

}  // namespace vardeko
