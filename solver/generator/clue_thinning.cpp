#include "solver/generator/clue_thinning.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "solver/generator/grid_flood.h"
#include "solver/generator/parallel_jobs.h"
#include "solver/generator/rule_settling.h"
#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

enum class Thinning { Merge, Drown, Grow, MoveClue, Trim };
constexpr int kKinds = 5;

// A repair takes at most this many steps, each scoring this many changes:
// most repairs that work take one or two.
constexpr int kRepairSteps = 3;
constexpr std::size_t kRepairSample = 24;
// How far from a kept change failed changes are tried again.
constexpr int kForgetReach = 5;

struct Candidate {
  Thinning thinning;
  int cell;
};

bool BesideAnIslandOfOne(const CellGrid& solution, int cell) {
  for (int step : Steps(solution.Stride()))
    if (solution.data()[cell + step] == 1) return true;
  return false;
}

bool IsSideStep(Thinning thinning) { return thinning == Thinning::MoveClue || thinning == Thinning::Trim; }

struct Counts {
  int clues = 0;
  int land = 0;
  int ones = 0;  // islands of 1
};

Counts CountOf(const IslandMap& islands) {
  Counts counts;
  for (const IslandMap::Island& island : islands.Islands()) {
    ++counts.clues;
    counts.land += static_cast<int>(island.cells.size());
    counts.ones += island.cells.size() == 1 ? 1 : 0;
  }
  return counts;
}

// At most one clue in ten a 1, as in people's puzzles.
bool FewOnes(const Counts& counts) { return counts.ones * 10 <= counts.clues; }

// Every thinning change, or every side step, that might fit, in random
// order. Joins are listed twice as often as growth: they are what thins.
// Changes that take an island of 1 away (drowning it, growing it, joining
// it to another) are listed more often still, since 1s are what the
// rules leave in excess of an author's share. With ones_only, only those.
std::vector<Candidate> Candidates(const SolutionEditor& editor, bool side_steps, bool ones_only, std::mt19937& rng) {
  const CellGrid& solution = editor.Solution();
  std::vector<Candidate> candidates;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const int cell = solution.Index(r, c);
      const Cell value = solution.data()[cell];
      if (side_steps) {
        if (value == Land) {
          candidates.push_back({Thinning::MoveClue, cell});
          candidates.push_back({Thinning::Trim, cell});
        }
      } else if (editor.IsWater(cell)) {
        const int copies = BesideAnIslandOfOne(solution, cell) ? 3 : ones_only ? 0 : 1;
        for (int k = 0; k < copies; ++k) {
          candidates.push_back({Thinning::Merge, cell});
          candidates.push_back({Thinning::Merge, cell});
          candidates.push_back({Thinning::Grow, cell});
        }
      } else if (value == 1) {
        for (int k = 0; k < 3; ++k) candidates.push_back({Thinning::Drown, cell});
      }
    }
  Shuffle(candidates.begin(), candidates.end(), rng);
  return candidates;
}

// Whether the change can be made at all, without checking it: the cheap
// filter that keeps impossible changes out of a batch.
bool CanMake(const SolutionEditor& editor, const Candidate& candidate) {
  int around[4];
  const Cell value = editor.Solution().data()[candidate.cell];
  switch (candidate.thinning) {
    case Thinning::Merge: return editor.IsWater(candidate.cell) && editor.Islands().IslandsAround(candidate.cell, around) >= 2;
    case Thinning::Grow: return editor.IsWater(candidate.cell) && editor.Islands().IslandsAround(candidate.cell, around) == 1;
    case Thinning::Drown: return value == 1;
    case Thinning::MoveClue:
    case Thinning::Trim: return value == Land;
  }
  return false;
}

// Makes the change on the editor; false when it does not fit or leaves
// the land outside the goal's share.
bool Make(SolutionEditor& editor, const Candidate& candidate, const ThinningGoal& goal, std::mt19937& rng) {
  const double cells = static_cast<double>(editor.Solution().Rows()) * editor.Solution().Cols();
  const Counts counts = CountOf(editor.Islands());
  const double land = counts.land / cells;
  switch (candidate.thinning) {
    case Thinning::Merge: return land < goal.max_land && editor.Merge(candidate.cell);
    case Thinning::Grow: return land < goal.max_land && editor.Grow(candidate.cell);
    case Thinning::Drown: return land > goal.min_land && editor.Shrink(candidate.cell, rng);
    case Thinning::MoveClue: return editor.MoveClue(candidate.cell);
    case Thinning::Trim:
      // A trim that splits the island adds a clue: not a side step.
      return land > goal.min_land && editor.Shrink(candidate.cell, rng) &&
             static_cast<int>(editor.Islands().Islands().size()) == counts.clues;
  }
  return false;
}

// No more clues, and fewer with a 1 counting as two (authors use few),
// or as many of each on more land: a thinning change that gains. Where
// a repair splits no island, a 1 counts as one, as it did before splits:
// fewer clues, or as many on more land.
bool Gains(const Counts& before, const Counts& after, bool ones_count_double) {
  if (!ones_count_double)
    return after.clues < before.clues || (after.clues == before.clues && after.land > before.land);
  const int weight_before = before.clues + before.ones, weight_after = after.clues + after.ones;
  if (after.clues > before.clues) return false;
  return weight_after < weight_before || (after.clues == before.clues && after.ones == before.ones && after.land > before.land);
}

// A change the rules leave a few cells open for, repaired by settling
// near them that adds no 1 (a cut may split an island into larger
// pieces: a 1 taken away may cost a larger island's split); true when the
// repaired solution is proved and still gains.
bool Repair(SolutionEditor& editor, const CellGrid& before, const Candidate& candidate, const ThinningGoal& goal,
            const std::vector<int>& differences, std::mt19937& rng) {
  const std::vector<int> window = CellsNearChange(editor.Solution(), differences);
  const std::size_t open_near = CellsRulesLeaveOpen(editor.Solution(), window).size();
  // Nothing open near the change: the settling would leave this very
  // solution as it is, and the whole board's check just turned it down.
  if (open_near == 0 || static_cast<int>(open_near) > goal.repair_open) return false;
  SettlingLimits limits;
  limits.max_steps = kRepairSteps;
  limits.may_add_clues = false;
  limits.sample = kRepairSample;
  limits.window = &window;
  // A side step keeps the clues as they are, so it splits nothing.
  limits.may_split = !IsSideStep(candidate.thinning);
  if (!SettleByRules(editor, rng, nullptr, limits)) return false;
  const double cells = static_cast<double>(before.Rows()) * before.Cols();
  const Counts after = CountOf(editor.Islands());
  if (after.land / cells < goal.min_land) return false;
  if (!IsSideStep(candidate.thinning) &&
      !Gains(CountOf(IslandMap(before)), after, RepairsMaySplit(before.Rows() * before.Cols())))
    return false;
  const std::vector<int> repaired = Differences(before, editor.Solution());
  // The wider ring first, as for a change: it turns most down cheaply.
  return StaysUniqueFurther(editor.Solution(), repaired, goal.reasoning) &&
         ProvedUnique(editor.Solution(), goal.reasoning, rng, repaired);
}

// Makes the change on its own copy of the solution and checks it; the
// solution it leads to when the check passes. All it draws at random
// comes from its own seed, so the answer does not depend on which thread
// runs it or when.
std::optional<CellGrid> TryChange(const CellGrid& solution, const SolutionEditor& original, const Candidate& candidate,
                                  const ThinningGoal& goal, std::uint32_t seed) {
  std::mt19937 rng(seed);
  CellGrid changed = solution;
  SolutionEditor editor(changed, original.MaxIsland(), original.SymmetryKept());
  if (!Make(editor, candidate, goal, rng)) return std::nullopt;
  // The local check first: it turns most bad changes down cheaply.
  const std::vector<int> differences = Differences(solution, changed);
  if (StaysUniqueNear(changed, differences, goal.reasoning, rng) &&
      StaysUniqueFurther(changed, differences, goal.reasoning) && ProvedUnique(changed, goal.reasoning, rng, differences))
    return changed;
  if (goal.repair_open > 0 && goal.reasoning == Reasoning::Rules &&
      Repair(editor, solution, candidate, goal, differences, rng))
    return changed;
  return std::nullopt;
}

// Forgets the failures of changes near the cells: what failed there may
// pass now. Failures further away stand; a change far off rarely decides them.
void ForgetNear(std::vector<char>& failed, const std::vector<int>& changed, const CellGrid& grid) {
  const int stride = grid.Stride();
  for (int cell : changed) {
    const int r = cell / stride, c = cell % stride;
    for (int rr = std::max(1, r - kForgetReach); rr <= std::min(grid.Rows(), r + kForgetReach); ++rr)
      for (int cc = std::max(1, c - kForgetReach); cc <= std::min(grid.Cols(), c + kForgetReach); ++cc)
        std::fill_n(failed.begin() + static_cast<std::ptrdiff_t>(grid.Index(rr, cc)) * kKinds, kKinds, 0);
  }
}

}  // namespace

std::vector<CellGrid> ThinClues(SolutionEditor& editor, const ThinningGoal& goal, std::mt19937& rng,
                                const std::atomic<bool>* cancel) {
  const CellGrid& solution = editor.Solution();
  const double cells = static_cast<double>(solution.Rows()) * solution.Cols();
  const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  const int threads = std::max(1, goal.threads);
  // The rules' checks are quick, so they may try more.
  const int tests_a_cell = goal.reasoning == Reasoning::Rules ? 6 : 4;
  const int max_tests = goal.max_tests > 0 ? goal.max_tests : tests_a_cell * static_cast<int>(cells);
  const int max_side_steps = goal.max_side_steps > 0 ? goal.max_side_steps : static_cast<int>(cells) / 5;
  std::vector<char> failed(solution.size() * kKinds, 0);
  const auto failed_flag = [&failed](const Candidate& c) -> char& {
    return failed[static_cast<std::size_t>(c.cell) * kKinds + static_cast<int>(c.thinning)];
  };
  std::vector<CellGrid> kept;
  int tests = 0, side_steps = 0;
  // A thinning round goes through every change once and keeps each that
  // passes; a side round keeps the first that passes. The changes are
  // checked a batch at a time, one per thread, all against the same
  // solution, and the batch's results are taken in order up to the first
  // that passes; the next batch starts after it. That is the order one
  // thread would take, so the outcome is the same for any number of threads.
  for (bool side = false; tests < max_tests && !cancelled();) {
    // Once the clues are thinned enough, only the changes that take 1s
    // away go on, while too many are left.
    const bool ones_only = CountOf(editor.Islands()).clues <= goal.clue_density * cells;
    const std::vector<Candidate> candidates = Candidates(editor, side, ones_only, rng);
    const std::uint32_t round_seed = static_cast<std::uint32_t>(rng());
    bool kept_any = false;
    std::size_t next = 0;
    while (!(side && kept_any) && next < candidates.size() && tests < max_tests && !cancelled()) {
      const Counts now = CountOf(editor.Islands());
      if (now.clues <= goal.clue_density * cells && FewOnes(now)) return kept;
      std::vector<std::size_t> batch;
      for (; next < candidates.size() && static_cast<int>(batch.size()) < threads; ++next)
        if (!failed_flag(candidates[next]) && CanMake(editor, candidates[next])) batch.push_back(next);
      if (batch.empty()) break;
      const auto seed_of = [&](std::size_t index) {
        return round_seed ^ static_cast<std::uint32_t>(index * 2654435761u) ^ static_cast<std::uint32_t>(kept.size());
      };
      std::vector<std::optional<CellGrid>> results(batch.size());
      RunJobs(batch.size(), threads, [&](std::size_t k) {
        results[k] = TryChange(solution, editor, candidates[batch[k]], goal, seed_of(batch[k]));
      });
      for (std::size_t k = 0; k < batch.size() && tests < max_tests; ++k) {
        // A change listed twice whose other copy just failed in this
        // batch: one thread would have passed it over.
        if (failed_flag(candidates[batch[k]])) continue;
        ++tests;
        if (!results[k]) {
          failed_flag(candidates[batch[k]]) = 1;
          continue;
        }
        ForgetNear(failed, Differences(solution, *results[k]), solution);
        editor.Restore(*results[k]);
        kept.push_back(std::move(*results[k]));
        if (goal.go_on && !goal.go_on(kept)) return kept;
        kept_any = true;
        next = batch[k] + 1;
        break;
      }
    }
    if (side) {
      if (!kept_any) break;  // nothing left to try
      side = false;
    } else if (!kept_any) {
      if (ones_only || side_steps++ >= max_side_steps) break;
      side = true;
    }
  }
  return kept;
}

}  // namespace vardeko
