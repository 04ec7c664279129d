#include "solver/exact/solution_search.h"

#include <algorithm>
#include <functional>

#include "solver/exact/full_check.h"
#include "solver/exact/trial_batch.h"
#include "solver/usable_cpus.h"

namespace vardeko::exact {

namespace {
// Thrown from deep inside the search when a limit stops it.
struct SearchStopped {};
}  // namespace

SolutionSearch::SolutionSearch(const ExactPuzzle& puzzle, const SearchLimits& limits,
                               const std::atomic<bool>* settled_elsewhere)
    : puzzle_(puzzle),
      propagator_(puzzle),
      limits_(limits),
      shared_(std::make_shared<Shared>()),
      settled_elsewhere_(settled_elsewhere) {
  // A zero limit leaves deadline_ unset, which is why CheckLimits tests the limit again before
  // comparing.
  if (limits_.time_limit.count() > 0) deadline_ = std::chrono::steady_clock::now() + limits_.time_limit;
  int threads = limits_.threads;
  if (threads <= 0) threads = UsableCpus();
  // The calling thread uses one of the threads itself: 4 allowed leaves 3 idle, and 1 leaves none,
  // so no helper is started.
  shared_->idle_threads = std::max(0, threads - 1);
  shared_->helpers_from = std::chrono::steady_clock::now() + limits_.helpers_after;
}

// Copies neither the trial cap nor the observer: max_trials_ stays 0 here, so a helper's trials do
// not count towards its parent's cap. Its counters start at zero, and the code that creates the
// helper adds them to Shared when it ends.
SolutionSearch::SolutionSearch(const SolutionSearch& parent, const std::atomic<bool>* branch_done)
    : puzzle_(parent.puzzle_),
      propagator_(parent.puzzle_),
      limits_(parent.limits_),
      deadline_(parent.deadline_),
      shared_(parent.shared_),
      implications_(parent.implications_),
      branch_done_(branch_done),
      settled_elsewhere_(parent.settled_elsewhere_) {
  propagator_.UseImplications(implications_.get());
}

void SolutionSearch::CheckLimits() {
  if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) throw SearchStopped{};
  if (branch_done_ && branch_done_->load(std::memory_order_relaxed)) throw SearchStopped{};
  if (settled_elsewhere_ && settled_elsewhere_->load(std::memory_order_relaxed)) throw SearchStopped{};
  if (max_trials_ > 0 && trials_ > max_trials_) throw SearchStopped{};
  Shared& shared = *shared_;
  // The relaxed load keeps the usual case cheap; the exchange decides which thread fires when
  // several pass the time at once. The action runs on that search thread, which goes no further
  // until it returns.
  if (shared.slow_action && !shared.slow_fired.load(std::memory_order_relaxed) &&
      std::chrono::steady_clock::now() >= shared.slow_at && !shared.slow_fired.exchange(true))
    shared.slow_action();
  if (limits_.time_limit.count() > 0 && std::chrono::steady_clock::now() >= deadline_)
    throw SearchStopped{};
}

void SolutionSearch::Run() {
  States start = puzzle_.initial;
  try {
    CheckLimits();
    Candidates candidates;
    // Recording is limited to this first position because every later one only adds decisions to
    // it, so what its trials imply stays true there. It must be off before helpers share the
    // implications, which are read without a lock.
    implications_ = std::make_shared<Implications>(puzzle_.Size());
    recording_ = true;
    const bool consistent = propagator_.Propagate(start) && Probe(start, candidates);
    recording_ = false;
    propagator_.UseImplications(implications_.get());
    if (consistent && observer_) observer_(start, implications_);
    if (consistent) Explore(start, candidates, solutions_);
  } catch (const SearchStopped&) {
    // Explore adds straight to solutions_, so what this thread had found before the stop is still
    // there; a caller must check Stopped before taking the number as final.
    stopped_ = true;
  }
  branches_ += shared_->branches;
  trials_ += shared_->trials;
}

void SolutionSearch::Explore(States& states, Candidates& candidates, std::vector<States>& found) {
  std::vector<Candidates> child_candidates;
  for (;;) {
    // No candidates means no open cell, as Probe leaves at least one while any cell is open. The
    // filled grid still has to pass the full check before it counts.
    if (candidates.empty()) {
      if (IsSolution(puzzle_, states)) found.push_back(states);
      return;
    }
    bool consistent = true;
    if (!LookAhead(states, candidates, consistent, child_candidates)) break;
    if (!consistent) return;
  }
  ++branches_;
  // The trial that decided more first: it fails or finishes sooner.
  Candidate& best = candidates.front();
  // Fewer open cells means more decided. On a tie land goes first, a fixed choice that keeps the
  // order of the solutions the same on every run.
  const auto open_cells = [](const States& s) { return std::count(s.begin(), s.end(), kUnknown); };
  const bool water_first = open_cells(best.water) < open_cells(best.land);
  States& first = water_first ? best.water : best.land;
  States& second = water_first ? best.land : best.water;
  Candidates& first_candidates = child_candidates[water_first ? 1 : 0];
  Candidates& second_candidates = child_candidates[water_first ? 0 : 1];
  ExploreBranches(first, first_candidates, second, second_candidates, found);
}

void SolutionSearch::ExploreBranches(States& first, Candidates& first_candidates, States& second,
                                     Candidates& second_candidates, std::vector<States>& found) {
  // The second branch runs beside the first and is told to stop once the
  // first alone has found two solutions. Its own stop (a limit) comes back
  // through Get as the exception that stopped it.
  std::atomic<bool> first_is_enough{false};
  std::vector<States> second_found;
  TaskThread beside;
  const bool started = StartBeside(beside, [&] {
    SolutionSearch helper(*this, &first_is_enough);
    struct Count {
      SolutionSearch& search;
      ~Count() {
        search.shared_->branches += search.branches_;
        search.shared_->trials += search.trials_;
      }
    } count{helper};
    helper.Explore(second, second_candidates, second_found);
  });
  if (!started) {
    Explore(first, first_candidates, found);
    if (found.size() < 2) Explore(second, second_candidates, found);
    return;
  }
  try {
    Explore(first, first_candidates, found);
  } catch (...) {
    first_is_enough = true;  // unwinding: let the helper stop too
    beside.Wait();
    throw;
  }
  if (found.size() >= 2) {
    first_is_enough = true;
    try {
      beside.Get();
    } catch (const SearchStopped&) {
    }
    return;
  }
  beside.Get();
  for (States& solution : second_found) {
    if (found.size() >= 2) break;
    found.push_back(std::move(solution));
  }
}

bool SolutionSearch::StartBeside(TaskThread& beside, std::function<void()> work) {
  if (std::chrono::steady_clock::now() < shared_->helpers_from) return false;
  if (shared_->idle_threads.fetch_sub(1) <= 0) {
    shared_->idle_threads.fetch_add(1);
    return false;
  }
  const bool started = beside.Start([shared = shared_, work = std::move(work)] {
    struct GiveBack {
      Shared& shared;
      ~GiveBack() { shared.idle_threads.fetch_add(1); }
    } give_back{*shared};
    work();
  });
  // No thread to be had: the work is done here instead.
  if (!started) shared_->idle_threads.fetch_add(1);
  return started;
}

bool SolutionSearch::LookAhead(States& states, Candidates& candidates, bool& consistent,
                               std::vector<Candidates>& child_candidates) {
  // child_candidates ends up holding the probe results of the best
  // candidate's two trial positions, land first.
  child_candidates.assign(2, Candidates{});
  Candidates land_candidates;
  Candidates water_candidates;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    Candidate& candidate = candidates[i];
    bool land_ok = false;
    bool water_ok = false;
    ProbeBoth(candidate.land, land_candidates, land_ok, candidate.water, water_candidates, water_ok);
    if (land_ok && water_ok) {
      // Only the first candidate's results are kept, because Explore branches on
      // candidates.front().
      if (i == 0) {
        child_candidates[0] = std::move(land_candidates);
        child_candidates[1] = std::move(water_candidates);
      }
      continue;
    }
    // One value or both are ruled out; the other's position is the node now.
    if (!land_ok && !water_ok) {
      // The return value is true in this case too, so the caller has to look at consistent before
      // using the position.
      consistent = false;
    } else if (land_ok) {
      // The position lives inside candidates, so it must be swapped out before the next line
      // replaces that list; candidate is dangling afterwards.
      states.swap(candidate.land);
      candidates = std::move(land_candidates);
    } else {
      states.swap(candidate.water);
      candidates = std::move(water_candidates);
    }
    return true;
  }
  return false;
}

void SolutionSearch::ProbeBoth(States& land, Candidates& land_candidates, bool& land_ok, States& water,
                               Candidates& water_candidates, bool& water_ok) {
  TaskThread beside;
  const bool started = StartBeside(beside, [&] {
    SolutionSearch helper(*this, branch_done_);
    struct Count {
      SolutionSearch& search;
      ~Count() { search.shared_->trials += search.trials_; }
    } count{helper};
    water_ok = helper.Probe(water, water_candidates);
  });
  if (!started) {
    land_ok = Probe(land, land_candidates);
    water_ok = Probe(water, water_candidates);
    return;
  }
  try {
    land_ok = Probe(land, land_candidates);
  } catch (...) {
    beside.Wait();
    throw;
  }
  beside.Get();
}

void SolutionSearch::KeepCandidate(Candidates& candidates, int cell, std::int64_t score) {
  // The last entry is the worst. On a tie the newcomer is dropped, so the earlier cell stays: with
  // one place held at score 33, another 33 is ignored and a 49 replaces it.
  if (candidates.size() == kCandidates && score <= candidates.back().score) return;
  if (candidates.size() < kCandidates) candidates.emplace_back();
  // Shift worse ones down; equal scores keep row-major order.
  std::size_t at = candidates.size() - 1;
  while (at > 0 && candidates[at - 1].score < score) {
    std::swap(candidates[at], candidates[at - 1]);
    --at;
  }
  Candidate& slot = candidates[at];
  slot.cell = cell;
  slot.score = score;
  slot.land = trial_land_;
  slot.water = trial_water_;
}

std::unique_ptr<TrialBatch> SolutionSearch::MaybeStartBatch() {
  if (static_cast<int>(puzzle_.playing.size()) < kBatchCells) return nullptr;
  if (std::chrono::steady_clock::now() < shared_->helpers_from) return nullptr;
  int helpers = 0;
  while (helpers < kBatchHelpers && shared_->idle_threads.fetch_sub(1) > 0) ++helpers;
  // The loop ended on a failed take, which still lowered the count by one; that one is returned.
  // With all helpers obtained there was no failed take.
  if (helpers < kBatchHelpers) shared_->idle_threads.fetch_add(1);
  if (helpers == 0) return nullptr;
  batch_threads_ = helpers;
  // The propagator follows no implications while they are being recorded.
  return std::make_unique<TrialBatch>(puzzle_, recording_ ? nullptr : implications_.get(), helpers);
}

// What one Probe keeps between its trials: the trials computed ahead on
// helper threads, valid while the position is the one they were computed
// on (see TrialBatch), and how many cells a batch takes.
struct SolutionSearch::ProbeState {
  explicit ProbeState(SolutionSearch& search) : search(search) {}
  ProbeState(const ProbeState&) = delete;
  ProbeState& operator=(const ProbeState&) = delete;
  ~ProbeState() {
    if (!batch) return;
    batch.reset();
    search.shared_->idle_threads.fetch_add(search.batch_threads_);
  }
  // The position changed: the batch's trials are stale.
  void Changed() {
    ++position;
    quiet_trials = 0;
  }

  SolutionSearch& search;
  std::unique_ptr<TrialBatch> batch;
  std::uint64_t position = 0;  // counts the changes of states
  std::uint64_t batch_position = ~0ull;
  std::size_t batch_next = 0;
  int width = 2;
  int quiet_trials = 0;  // trials since the last change, at width 1
};

bool SolutionSearch::Probe(States& states, Candidates& candidates) {
  ClearCovered();
  ProbeState probe(*this);
  const std::vector<int>& playing = puzzle_.playing;
  bool changed = true;
  while (changed) {
    changed = false;
    candidates.clear();
    bool any_unknown = false;
    for (std::size_t at = 0; at < playing.size(); ++at) {
      const int cell = playing[at];
      if (states[cell] != kUnknown) continue;
      any_unknown = true;
      if (skip_land_[cell] && skip_water_[cell]) continue;
      CheckLimits();
      trials_ += 2;
      bool land_ok = false;
      bool water_ok = false;
      TakeTrials(at, states, probe, land_ok, water_ok);
      if (!land_ok && !water_ok) return false;
      if (!land_ok || !water_ok) {
        states.swap(land_ok ? trial_land_ : trial_water_);
        probe.Changed();
        ClearCovered();
        changed = true;
        continue;
      }
      std::int64_t score = 0;
      if (KeepAgreed(cell, states, score)) {
        probe.Changed();
        if (!FollowAgreed(states)) return false;
        ClearCovered();
        changed = true;
        continue;
      }
      KeepCandidate(candidates, cell, score);
    }
    if (!any_unknown) {
      candidates.clear();
      return true;
    }
    if (changed) continue;
    // Every open cell was covered by another trial: branch on the first.
    if (candidates.empty() && !TryFirstOpen(states, candidates, changed)) return false;
  }
  return true;
}

void SolutionSearch::ClearCovered() {
  skip_land_.assign(puzzle_.Size(), 0);
  skip_water_.assign(puzzle_.Size(), 0);
}

void SolutionSearch::TakeTrials(std::size_t at, const States& states, ProbeState& probe, bool& land_ok,
                                bool& water_ok) {
  const int cell = puzzle_.playing[at];
  bool computed = FindInBatch(cell, probe);
  if (!computed) PaceBatch(probe);
  if (!computed && probe.width >= 2 && (probe.batch || (probe.batch = MaybeStartBatch()))) {
    RunBatch(at, states, probe);
    computed = true;
  }
  TrialPair* pair = &own_trial_;
  if (computed) pair = &probe.batch->Results()[probe.batch_next++];
  else own_trial_.Compute(propagator_, states, cell);
  trial_land_.swap(pair->land);
  trial_water_.swap(pair->water);
  land_ok = pair->land_ok;
  water_ok = pair->water_ok;
}

bool SolutionSearch::FindInBatch(int cell, ProbeState& probe) {
  if (!probe.batch || probe.batch_position != probe.position) return false;
  // Cells skipped since the batch was computed are passed over.
  std::vector<TrialPair>& results = probe.batch->Results();
  while (probe.batch_next < results.size() && results[probe.batch_next].cell != cell) ++probe.batch_next;
  return probe.batch_next < results.size();
}

void SolutionSearch::PaceBatch(ProbeState& probe) {
  // The batch widens while whole batches are used and narrows when the
  // position changes early in them, which wastes the rest; at width 1
  // the trials run here until a run of them changes nothing.
  if (probe.batch && probe.batch_position != ~0ull && !batch_cells_.empty()) {
    if (probe.batch_next * 2 <= batch_cells_.size() && probe.batch_next < batch_cells_.size())
      probe.width = std::max(1, probe.width / 2);
    else if (probe.batch_next == batch_cells_.size())
      probe.width = std::min(probe.batch->Width(), probe.width * 2);
    batch_cells_.clear();
  }
  if (probe.width == 1 && ++probe.quiet_trials >= kQuietTrials) probe.width = 2;
}

void SolutionSearch::RunBatch(std::size_t at, const States& states, ProbeState& probe) {
  const std::vector<int>& playing = puzzle_.playing;
  batch_cells_.clear();
  for (std::size_t next = at; next < playing.size() && static_cast<int>(batch_cells_.size()) < probe.width; ++next) {
    const int other = playing[next];
    if (states[other] == kUnknown && !(skip_land_[other] && skip_water_[other])) batch_cells_.push_back(other);
  }
  probe.batch->Run(states, batch_cells_);
  probe.batch_position = probe.position;
  probe.batch_next = 0;
}

bool SolutionSearch::KeepAgreed(int cell, States& states, std::int64_t& score) {
  agreed_cells_.clear();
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
      agreed_cells_.push_back(other);
    }
    if (recording_) {
      if (by_land != kUnknown) implications_->Add(cell, kLand, other, by_land);
      if (by_water != kUnknown) implications_->Add(cell, kWater, other, by_water);
    }
    if (by_land == kLand || by_water == kLand) skip_land_[other] = 1;
    if (by_land == kWater || by_water == kWater) skip_water_[other] = 1;
  }
  score = (land_decided + 1) * (water_decided + 1);
  return !agreed_cells_.empty();
}

bool SolutionSearch::FollowAgreed(States& states) {
  for (const int agreed : agreed_cells_)
    if (!propagator_.FollowImplications(states, agreed)) return false;
  return propagator_.Propagate(states);
}

bool SolutionSearch::TryFirstOpen(States& states, Candidates& candidates, bool& changed) {
  for (const int cell : puzzle_.playing) {
    if (states[cell] != kUnknown) continue;
    trial_land_ = states;
    trial_land_[cell] = kLand;
    trial_water_ = states;
    trial_water_[cell] = kWater;
    const bool land_ok = propagator_.Propagate(trial_land_);
    const bool water_ok = propagator_.Propagate(trial_water_);
    if (!land_ok && !water_ok) return false;
    if (!land_ok || !water_ok) {
      states.swap(land_ok ? trial_land_ : trial_water_);
      changed = true;
    } else {
      KeepCandidate(candidates, cell, 0);
    }
    break;
  }
  return true;
}

}  // namespace vardeko::exact
