#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "solver/exact/clause_encoding.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/paced_thread.h"
#include "solver/exact/sliced_search.h"

namespace CaDiCaL {
class Solver;
}

namespace vardeko::exact {

// What one clause search encodes and how its solver is tuned. Different
// tunings take very different times on the same hard board, and none is
// best on all of them (see ClausePortfolio).
struct ClauseTuning {
  EncodingChoice encoding;
  // The solver's "unsat" configuration instead of its default.
  bool unsat_configuration = false;
  // Chronological backtracking turned off.
  bool no_chrono = false;
  // The solver stays in its stable mode (long runs between restarts,
  // phases kept) instead of taking turns with its focused mode: on boards
  // of much water it finds the near-perfect island shapes they need sooner.
  bool stable_only = false;
  // The solver's random seed; 0 leaves its own.
  int seed = 0;
  // Encodings above this many variables are not attempted: the solver
  // needs about half a kilobyte per variable.
  int max_variables = 500'000;
};

// A second way to count solutions up to two: the rules as clauses for the
// CaDiCaL SAT solver (see ClauseEncoding), with the water's connectivity
// added lazily. Each model the solver finds is checked; every water region
// it leaves cut off yields clauses that rule out that enclosure, and the
// solver runs again. A model that passes is a solution; a clause excluding
// it lets the solver look for a second one.
//
// Its clause learning thrives where the search by trials thrashes (big
// islands with much freedom, whose proof needs many combined cases), and
// it is slow on boards that need huge encodings, so the two run side by
// side (see CountSolutions).
class ClauseSearch : public SlicedSearch {
 public:
  using Outcome = SearchOutcome;

  // start is the puzzle's first position or one deduced from it (every
  // decided cell as in every solution); stop is polled often, and once it
  // returns true the search gives up. implications, when given, hold in
  // every solution of start and become clauses too.
  ClauseSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop, ClauseTuning tuning = {},
               std::shared_ptr<const Implications> implications = nullptr);
  ~ClauseSearch() override;

  // How the water's connectivity is encoded (see EncodeRules); before Run.
  void SetWaterConnectivity(WaterConnectivity water) { tuning_.encoding.water = water; }

  Outcome Run();
  // Runs on until it has an outcome, or until the solver has learnt
  // conflicts more clauses in this call without one (then nothing, and a
  // later call goes on from there). The solver runs on a thread of its own
  // that waits between calls, so that it never starts afresh; the calling
  // thread waits meanwhile. Where no thread can be had, the first call runs
  // the solver on (see LimitRunAhead) and the later ones give its outcome
  // in the call where the thread would have. The same calls give the same
  // outcome and solutions on every run, whatever the timing, with a thread
  // or without.
  std::optional<Outcome> Continue(int conflicts) override;

  // The solutions found, in the solver's own order.
  const std::vector<States>& Solutions() const override { return solutions_; }

  // Where no thread can be had for the solver, Continue runs it on at its
  // first call, until the outcome or until limit, given the clauses learnt
  // so far, says that the slices from there on can no longer matter.
  void LimitRunAhead(std::function<bool(std::int64_t learnt)> limit) { ahead_limit_ = std::move(limit); }

  static constexpr int kMaxVariables = ClauseTuning{}.max_variables;

 private:
  // Builds the solver and the encoding; an outcome when that settles it.
  std::optional<Outcome> Prepare();
  // The solver's calls until an outcome; nothing when conflicts (when not
  // negative) ran out in one call.
  std::optional<Outcome> Solve(int conflicts);
  // Puts the solver on a paced thread of its own; leaves paced_ empty
  // when no thread can be had.
  void StartPaced();
  // Without a paced thread: the solver's run as the paced thread would
  // make it, in one go, counting its ticks.
  void RunAhead();
  Outcome Finish() const;

  class StopPoll;
  class Pacer;
  class TickCount;

  const ExactPuzzle& puzzle_;
  States start_;
  std::function<bool()> stop_;
  ClauseTuning tuning_;
  std::shared_ptr<const Implications> implications_;
  std::unique_ptr<StopPoll> poll_;  // outlives the solver that holds it
  std::unique_ptr<CaDiCaL::Solver> solver_;
  std::optional<ClauseEncoding> encoding_;
  std::optional<Outcome> outcome_;
  int variables_ = 0;
  States model_;
  std::vector<States> solutions_;
  std::unique_ptr<Pacer> pacer_;
  std::unique_ptr<PacedThread> paced_;  // ended before the solver goes
  Outcome paced_outcome_ = Outcome::Stopped;  // the paced thread's, once it has ended
  // Running ahead: where to stop, the outcome and the ticks it took, and
  // the ticks the slices have granted so far.
  std::function<bool(std::int64_t)> ahead_limit_;
  std::optional<Outcome> ahead_outcome_;
  std::int64_t ahead_ticks_ = 0;
  std::int64_t granted_ = 0;
};

}  // namespace vardeko::exact
