#include "solver/exact/cube_search.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "solver/exact/propagator.h"
#include "solver/exact/trial_batch.h"
#include "solver/thread_launch.h"

namespace vardeko::exact {

namespace {

int OpenCells(const States& states) { return static_cast<int>(std::count(states.begin(), states.end(), kUnknown)); }

// Failed-literal probing to a fixpoint, then the cell to branch on: the one
// whose two trials decide the most (their product, so that both halves
// shrink). False when the position has no solution; the cell is -1 when
// none is left open.
bool ProbeForSplit(const ExactPuzzle& p, Propagator& propagator, States& states, TrialPair& best,
                   const std::function<bool()>& stop) {
  TrialPair trial;
  for (;;) {
    if (!propagator.Propagate(states)) return false;
    best.cell = -1;
    std::int64_t best_score = -1;
    bool changed = false;
    const int open = OpenCells(states);
    for (const int cell : p.playing) {
      if (states[cell] != kUnknown) continue;
      // The position so far is still sound, but best may be unset or not the best, so the caller
      // asks stop again before it branches.
      if (stop()) return true;
      trial.Compute(propagator, states, cell);
      if (!trial.land_ok && !trial.water_ok) return false;
      if (!trial.land_ok || !trial.water_ok) {
        // One value is refuted, so the position takes the other trial's result. The scan restarts
        // because scores and trials from the old position no longer apply.
        states = trial.land_ok ? trial.land : trial.water;
        changed = true;
        break;
      }
      const std::int64_t as_land = open - OpenCells(trial.land);
      const std::int64_t as_water = open - OpenCells(trial.water);
      // The product rules and the sum breaks ties: trials deciding 3 and 5 cells score 15 * 1024 +
      // 8 = 15368, while 1 and 9 score only 9 * 1024 + 10 = 9226.
      const std::int64_t score = as_land * as_water * 1024 + as_land + as_water;
      if (score > best_score) {
        best_score = score;
        // Swapping spares a copy of both positions; trial is left with the old best, which the
        // next Compute replaces.
        std::swap(best, trial);
      }
    }
    if (!changed) return true;
  }
}

}  // namespace

std::vector<States> SplitIntoCubes(const ExactPuzzle& p, const States& start, const Implications* implications,
                                   int levels, const std::function<bool()>& stop) {
  Propagator propagator(p);
  propagator.UseImplications(implications);
  std::vector<States> level{start};
  std::vector<States> cubes;
  TrialPair split;
  // The round at depth == levels only probes and collects, so 4 levels double one position to at
  // most 16.
  for (int depth = 0; depth <= levels && !level.empty(); ++depth) {
    std::vector<States> next;
    for (States& position : level) {
      // A refuted position holds no solution, so dropping it loses none.
      if (!ProbeForSplit(p, propagator, position, split, stop)) continue;
      if (split.cell < 0 || depth == levels || stop()) {
        cubes.push_back(std::move(position));
        continue;
      }
      next.push_back(std::move(split.land));
      next.push_back(std::move(split.water));
    }
    level.swap(next);
  }
  return cubes;
}

CubeSearch::CubeSearch(const ExactPuzzle& puzzle, const States& start, std::shared_ptr<const Implications> implications,
                       std::function<bool()> stop, ClauseTuning tuning, int threads)
    : puzzle_(puzzle),
      start_(start),
      implications_(std::move(implications)),
      stop_(std::move(stop)),
      tuning_(tuning),
      threads_(std::max(1, threads)) {}

SearchOutcome CubeSearch::Run() {
  const std::vector<States> cubes = SplitIntoCubes(puzzle_, start_, implications_.get(), kLevels, stop_);
  if (stop_()) return SearchOutcome::Stopped;
  // On a stop the workers leave cubes unsearched without setting failed, so stop_ is asked again;
  // otherwise an empty solutions_ would pass for a proof of None.
  if (!Work(cubes) || stop_()) return SearchOutcome::Stopped;
  return solutions_.empty() ? SearchOutcome::None : SearchOutcome::One;
}

bool CubeSearch::Work(const std::vector<States>& cubes) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};  // a cube gave no answer, or two solutions turned up
  std::mutex mutex;
  std::vector<std::vector<States>> found(cubes.size());
  std::size_t total = 0;  // solutions in all cubes so far
  const auto give_up = [&] { return failed.load(std::memory_order_relaxed) || stop_(); };
  const auto work = [&] {
    for (std::size_t i = next++; i < cubes.size() && !give_up(); i = next++) {
      ClauseSearch search(puzzle_, cubes[i], give_up, tuning_, implications_);
      const SearchOutcome outcome = search.Run();
      if (outcome != SearchOutcome::None && outcome != SearchOutcome::One) {
        failed = true;
        return;
      }
      std::lock_guard<std::mutex> lock(mutex);
      found[i] = search.Solutions();
      total += found[i].size();
      if (total >= 2) failed = true;
    }
  };
  std::vector<TaskThread> beside(static_cast<std::size_t>(threads_ - 1));
  for (TaskThread& other : beside)
    if (!other.Start(work)) break;  // fewer threads: the cubes take longer
  work();
  for (TaskThread& other : beside)
    if (other.Started()) other.Get();
  if (failed) return false;
  for (const auto& solutions : found) solutions_.insert(solutions_.end(), solutions.begin(), solutions.end());
  return true;
}

}  // namespace vardeko::exact
