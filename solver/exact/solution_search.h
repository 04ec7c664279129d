#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/propagator.h"
#include "solver/exact/trial_batch.h"
#include "solver/exact/solution_count.h"
#include "solver/thread_launch.h"

namespace vardeko::exact {

class TrialBatch;

// Depth-first search for up to two solutions. Each node propagates the
// rules, then tries both values of every open cell (a value that fails is
// ruled out; a cell both trials agree on is decided). Then it looks one
// level deeper on the kCandidates cells whose trials decided the most: a
// value whose trial position fails its own round of trials is ruled out
// and the node goes on from the other. Otherwise it branches on the best
// of them, whose two positions have been probed already. What the trials on the
// first position imply is kept and followed in every later position. The
// order of everything is fixed, so the solutions found never depend on
// timing.
//
// While threads are idle, the second branch of a node is explored on its
// own thread by a search of its own; its solutions are put after those of
// the first branch, so the answer is the one a single thread would give.
// Helpers start only once the search has run for a while.
class SolutionSearch {
 public:
  // settled_elsewhere, when given, stops the search once set: another
  // method has answered.
  SolutionSearch(const ExactPuzzle& puzzle, const SearchLimits& limits,
                 const std::atomic<bool>* settled_elsewhere = nullptr);

  // Searches until two solutions are found, the tree is exhausted, or the
  // limits stop it.
  void Run();

  // Stops the search once it has tried more than this many values. On one
  // thread the count, and so where it stops, is the same on every run.
  void LimitTrials(std::int64_t max_trials) { max_trials_ = max_trials; }

  // Calls action once, on whichever of the search's threads notices first,
  // when the search has run for the given time. Set it before Run.
  void WhenSlow(std::chrono::milliseconds after, std::function<void()> action) {
    shared_->slow_at = std::chrono::steady_clock::now() + after;
    shared_->slow_action = std::move(action);
  }

  // Lends one of the search's threads to other work; callable from any
  // thread. From then on the search starts one helper fewer.
  void LendThread() { shared_->idle_threads.fetch_sub(1); }

  // Called with the first position once its trials are done, when it has
  // not failed: what it decides holds in every solution, and so do the
  // implications its trials found (no longer changed from then on).
  using FirstPositionObserver = std::function<void(const States&, std::shared_ptr<const Implications>)>;
  void ObserveFirstPosition(FirstPositionObserver observer) { observer_ = std::move(observer); }

  bool Stopped() const { return stopped_; }
  const std::vector<States>& Solutions() const { return solutions_; }
  std::int64_t Branches() const { return branches_; }
  std::int64_t Trials() const { return trials_; }

 private:
  // A cell to branch on and its two propagated trial positions.
  struct Candidate {
    int cell = -1;
    std::int64_t score = -1;
    States land;
    States water;
  };
  using Candidates = std::vector<Candidate>;

  // What all the searches of one count share.
  struct Shared {
    std::atomic<int> idle_threads{0};
    std::chrono::steady_clock::time_point helpers_from;  // see SearchLimits::helpers_after
    std::atomic<std::int64_t> branches{0};
    std::atomic<std::int64_t> trials{0};
    std::chrono::steady_clock::time_point slow_at;
    std::function<void()> slow_action;
    std::atomic<bool> slow_fired{false};
  };

  // A search for one subtree, stopped early when branch_done is set.
  SolutionSearch(const SolutionSearch& parent, const std::atomic<bool>* branch_done);

  // Explores a position that has been through Probe, with its candidates,
  // adding up to two solutions in all to found.
  void Explore(States& states, Candidates& candidates, std::vector<States>& found);
  // Explores the two branches of a node, the second one on another thread
  // when one is idle.
  void ExploreBranches(States& first, Candidates& first_candidates, States& second,
                       Candidates& second_candidates, std::vector<States>& found);
  // Failed-literal probing to a fixpoint; false when the position has no
  // solution. Otherwise candidates holds the best cells to branch on, best
  // first, and is empty when no cell is left open.
  bool Probe(States& states, Candidates& candidates);
  struct ProbeState;
  // Marks no trial as covered by another: after every change of the position.
  void ClearCovered();
  // Puts the two trials of the open cell playing[at] in trial_land_ and
  // trial_water_ (from the helpers' batch, which it starts or refills when
  // that pays, or computed here) and says whether each value is possible.
  void TakeTrials(std::size_t at, const States& states, ProbeState& probe, bool& land_ok, bool& water_ok);
  // Whether the batch holds the cell's trials for this position; moves
  // batch_next to them.
  bool FindInBatch(int cell, ProbeState& probe);
  // Widens or narrows the next batch by how much of the last was used.
  void PaceBatch(ProbeState& probe);
  // Computes the trials of the next open cells from playing[at] on the helpers.
  void RunBatch(std::size_t at, const States& states, ProbeState& probe);
  // Both values of cell are possible: decides what both trials agree on,
  // records the trials' implications while recording, and marks the trials
  // these two already cover. score: how much the pair decides, for the
  // choice of a branch. True when some cell was decided.
  bool KeepAgreed(int cell, States& states, std::int64_t& score);
  // Follows up the cells KeepAgreed decided; false on a contradiction.
  bool FollowAgreed(States& states);
  // With every open cell covered by another trial: tries the first open
  // cell both ways, takes the only value that holds (changed) or keeps it
  // as the candidate; false when neither holds.
  bool TryFirstOpen(States& states, Candidates& candidates, bool& changed);
  // Looks one level deeper on each candidate; true when that decided a
  // cell (states and candidates then describe the new position), false
  // with consistent cleared when the position has no solution.
  bool LookAhead(States& states, Candidates& candidates, bool& consistent,
                 std::vector<Candidates>& child_candidates);
  // Starts work on another thread when one is idle and can be had; false
  // when the caller must do it itself.
  bool StartBeside(TaskThread& beside, std::function<void()> work);
  // Probes both trial positions of a candidate, the water one on another
  // thread when one is idle.
  void ProbeBoth(States& land, Candidates& land_candidates, bool& land_ok, States& water,
                 Candidates& water_candidates, bool& water_ok);
  // Keeps the trial pair now in trial_land_/trial_water_ among the best.
  void KeepCandidate(Candidates& candidates, int cell, std::int64_t score);
  // Helper threads for Probe's trials, when idle threads can be had and the
  // board is large enough for them to pay; null otherwise.
  std::unique_ptr<TrialBatch> MaybeStartBatch();
  void CheckLimits();

  // Boards from this many cells compute trials ahead on helper threads
  // (smaller ones spend more on handing the work over than they save), on
  // at most this many helpers.
  static constexpr int kBatchCells = 400;
  static constexpr int kBatchHelpers = 7;
  static constexpr int kQuietTrials = 8;

  // How many cells a node looks one level deeper on before it branches:
  // more rule out more but cost two rounds of trials each.
  static constexpr std::size_t kCandidates = 1;

  const ExactPuzzle& puzzle_;
  Propagator propagator_;
  SearchLimits limits_;
  std::chrono::steady_clock::time_point deadline_;
  std::shared_ptr<Shared> shared_;
  // Filled by the trials on the first position, read-only afterwards.
  std::shared_ptr<Implications> implications_;
  bool recording_ = false;
  const std::atomic<bool>* branch_done_ = nullptr;
  const std::atomic<bool>* settled_elsewhere_ = nullptr;
  std::int64_t max_trials_ = 0;  // 0: no limit
  FirstPositionObserver observer_;
  bool stopped_ = false;
  std::vector<States> solutions_;
  std::int64_t branches_ = 0;
  std::int64_t trials_ = 0;
  // Scratch of Probe: trial positions and cells a trial already covers.
  States trial_land_;
  States trial_water_;
  TrialPair own_trial_;  // a trial computed here, when no batch holds it
  std::vector<std::uint8_t> skip_land_;
  std::vector<std::uint8_t> skip_water_;
  std::vector<int> agreed_cells_;
  std::vector<int> batch_cells_;
  int batch_threads_ = 0;
};

}  // namespace vardeko::exact
