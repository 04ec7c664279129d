#include "solver/generator/clue_thinning.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace vardeko {

namespace {

enum class Thinning { Merge, Drown, Grow };

struct Candidate {
  Thinning thinning;
  int cell;
};

struct Counts {
  int clues = 0;
  int land = 0;
};

Counts CountOf(const IslandMap& islands) {
  Counts counts;
  for (const IslandMap::Island& island : islands.Islands()) {
    ++counts.clues;
    counts.land += static_cast<int>(island.cells.size());
  }
  return counts;
}

std::vector<int> Differences(const CellGrid& a, const CellGrid& b) {
  std::vector<int> cells;
  for (int i = 0; i < static_cast<int>(a.size()); ++i)
    if (a.data()[i] != b.data()[i]) cells.push_back(i);
  return cells;
}

// Every change that might fit, in random order. Joins are listed twice as
// often as growth: they are what thins.
std::vector<Candidate> Candidates(const SolutionEditor& editor, std::mt19937& rng) {
  const CellGrid& solution = editor.Solution();
  std::vector<Candidate> candidates;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const int cell = solution.Index(r, c);
      if (editor.IsWater(cell)) {
        candidates.push_back({Thinning::Merge, cell});
        candidates.push_back({Thinning::Merge, cell});
        candidates.push_back({Thinning::Grow, cell});
      } else if (solution.data()[cell] == 1) {
        candidates.push_back({Thinning::Drown, cell});
      }
    }
  std::shuffle(candidates.begin(), candidates.end(), rng);
  return candidates;
}

// Makes the change on its own copy of the solution and checks it; the
// solution it leads to when the check passes. All it draws at random
// comes from its own seed, so the answer does not depend on which thread
// runs it or when.
std::optional<CellGrid> TryChange(const CellGrid& solution, int max_island, const Candidate& candidate,
                                  const ThinningGoal& goal, std::uint32_t seed) {
  std::mt19937 rng(seed);
  CellGrid changed = solution;
  SolutionEditor editor(changed, max_island);
  const double cells = static_cast<double>(solution.Rows()) * solution.Cols();
  const double land = CountOf(editor.Islands()).land / cells;
  bool made = false;
  switch (candidate.thinning) {
    case Thinning::Merge: made = land < goal.max_land && editor.Merge(candidate.cell); break;
    case Thinning::Grow: made = land < goal.max_land && editor.Grow(candidate.cell); break;
    case Thinning::Drown: made = land > goal.min_land && editor.Shrink(candidate.cell, rng); break;
  }
  if (!made) return std::nullopt;
  // The local check first: it turns most bad changes down cheaply.
  const std::vector<int> differences = Differences(solution, changed);
  if (!StaysUniqueNear(changed, differences, goal.reasoning, rng) ||
      !ProvedUnique(changed, goal.reasoning, rng, differences))
    return std::nullopt;
  return changed;
}

// Whether a change can be made at all, without checking it: the cheap
// filter that keeps impossible changes out of a batch.
bool CanMake(const SolutionEditor& editor, const Candidate& candidate) {
  int around[4];
  switch (candidate.thinning) {
    case Thinning::Merge: return editor.IsWater(candidate.cell) && editor.Islands().IslandsAround(candidate.cell, around) >= 2;
    case Thinning::Grow: return editor.IsWater(candidate.cell) && editor.Islands().IslandsAround(candidate.cell, around) == 1;
    case Thinning::Drown: return editor.Solution().data()[candidate.cell] == 1;
  }
  return false;
}

}  // namespace

std::vector<CellGrid> ThinClues(SolutionEditor& editor, const ThinningGoal& goal, std::mt19937& rng,
                                const std::atomic<bool>* cancel) {
  const CellGrid& solution = editor.Solution();
  const double cells = static_cast<double>(solution.Rows()) * solution.Cols();
  const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  const int threads = std::max(1, goal.threads);
  const int max_tests = goal.max_tests > 0 ? goal.max_tests : 2 * static_cast<int>(cells);
  std::vector<CellGrid> kept;
  int tests = 0;
  for (bool kept_any = true; kept_any && tests < max_tests && !cancelled();) {
    kept_any = false;
    const std::vector<Candidate> candidates = Candidates(editor, rng);
    const std::uint32_t round_seed = static_cast<std::uint32_t>(rng());
    // The changes are checked a batch at a time, one per thread, all
    // against the same solution; the first that passes is kept and the
    // next batch starts after it. That is the order one thread would
    // take, so the outcome is the same for any number of threads.
    std::size_t next = 0;
    while (next < candidates.size() && tests < max_tests && !cancelled()) {
      if (CountOf(editor.Islands()).clues <= goal.clue_density * cells) return kept;
      std::vector<std::size_t> batch;
      for (; next < candidates.size() && static_cast<int>(batch.size()) < threads; ++next)
        if (CanMake(editor, candidates[next])) batch.push_back(next);
      if (batch.empty()) break;
      const auto seed_of = [&](std::size_t index) {
        return round_seed ^ static_cast<std::uint32_t>(index * 2654435761u) ^ static_cast<std::uint32_t>(kept.size());
      };
      std::vector<std::optional<CellGrid>> results(batch.size());
      std::vector<std::thread> helpers;
      const auto check = [&](std::size_t k) {
        results[k] = TryChange(solution, editor.MaxIsland(), candidates[batch[k]], goal, seed_of(batch[k]));
      };
      std::size_t first_here = 0;
      try {
        for (std::size_t k = 1; k < batch.size(); ++k) helpers.emplace_back(check, k);
      } catch (const std::system_error&) {
        first_here = helpers.size() + 1;  // no more threads: the rest are checked here
      }
      check(0);
      for (std::size_t k = first_here; k < batch.size() && first_here > 0; ++k) check(k);
      for (std::thread& helper : helpers) helper.join();

      for (std::size_t k = 0; k < batch.size() && tests < max_tests; ++k) {
        ++tests;
        if (!results[k]) continue;
        editor.Restore(*results[k]);
        kept.push_back(*results[k]);
        kept_any = true;
        next = batch[k] + 1;
        break;
      }
    }
  }
  return kept;
}

}  // namespace vardeko
