#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/sliced_search.h"

namespace vardeko::exact {

// Several clause searches on the same position, each tuned differently
// (see TuningsFor), and on boards of few big islands the
// search that decides the water first (see WaterFirstSearch).
// On hard boards their times differ by ten times and more, and which one
// is fast differs from board to board, so together they take about the
// time of the fastest.
//
// The first search to prove no solution or exactly one gives the answer
// at once: every search is sound and complete, so that answer is the same
// whoever finds it. Only the pair shown for several solutions must be
// chosen with care. On boards of few clues, where any search may be the
// one that finds two first, each runs in rounds of work (conflicts, or
// nodes for the water-first search; a budget growing from round to round)
// and the pair is that of the search that found it in the earliest round,
// the first in a fixed order within a round: settled once every other
// search has passed that round. Elsewhere the pair is always the first
// search's, which then runs without rounds, and the others only race it
// to a proof of none or one. Conflict and node counts do not depend on
// timing, so the searches may run on any number of threads, taking turns
// or side by side, with the same answer and the same solutions; on one
// thread, without rounds, the first search runs alone. Without any thread
// at all, each clause search runs ahead through its rounds at its first
// and stops where they become moot (see ClauseSearch::LimitRunAhead): the
// same answer again, though a board with none or one solution may take
// longer, as the first search runs on to its own proof before the others.
class ClausePortfolio {
 public:
  // stop as for ClauseSearch; workers: how many threads the searches may
  // use at once, the caller's included (at least one).
  // cube_threads: threads more for a CubeSearch that races the searches
  // to a proof of none or one (0: none); only offered where CubesFor.
  ClausePortfolio(const ExactPuzzle& puzzle, const States& start, std::shared_ptr<const Implications> implications,
                  std::function<bool()> stop, int workers, int cube_threads = 0);
  // The searches go first: a clause search's solver thread, paused between
  // rounds, still asks Moot until it has ended.
  ~ClausePortfolio() { searches_.clear(); }

  ClauseSearch::Outcome Run();
  // The winning search's solutions.
  const std::vector<States>& Solutions() const { return solutions_; }
  // Whether the search that decides the water first gave the answer.
  bool WonByWaterFirst() const { return won_by_water_first_; }

  // The tunings for a puzzle, in the order that breaks ties: on boards of
  // few clues, where one tuning may take ten times as long as another,
  // five and seeded copies of two of them, the proof tuning last; three
  // elsewhere, where they differ less and the first to finish still saves
  // a share of the time.
  static std::vector<ClauseTuning> TuningsFor(const ExactPuzzle& puzzle);
  // Whether the water-first search joins: few clues, and islands that
  // take at least half the board, so that the water is small.
  static bool WaterFirstFor(const ExactPuzzle& puzzle);
  // How many searches run for a puzzle.
  static int SearchesFor(const ExactPuzzle& puzzle);
  // Whether a CubeSearch may join, given threads to spare: few clues.
  static bool CubesFor(const ExactPuzzle& puzzle);

 private:
  using Outcome = ClauseSearch::Outcome;
  struct Member {
    bool busy = false;          // a thread runs its round now
    bool finished = false;      // it has its outcome
    std::atomic<int> round{0};  // the round it runs now or next
    Outcome outcome = Outcome::Stopped;
  };

  // Runs rounds of the searches until the answer is known; on any thread.
  void Work();
  // The search whose next round comes first and can still matter, -1 none.
  int PickLocked() const;
  // Orders rounds of all searches: earlier rounds first, then by index.
  std::int64_t Key(int round, int index) const;
  // Whether the round the search runs can no longer change the answer.
  bool Moot(int index) const;
  // The same for a given round of the search.
  bool MootIn(int index, int round) const;
  // The CubeSearch on its threads; it gives its answer as decisive_.
  void RunCubes();
  int Budget(int index, int round) const;

  std::function<bool()> stop_;
  int workers_;
  const ExactPuzzle& puzzle_;
  States start_;
  std::shared_ptr<const Implications> implications_;
  int cube_threads_ = 0;
  SearchOutcome cube_outcome_ = SearchOutcome::Stopped;
  std::vector<States> cube_solutions_;
  std::atomic<bool> searches_done_{false};  // the searches have stopped: the cubes may too
  std::vector<std::unique_ptr<SlicedSearch>> searches_;
  int water_first_index_ = -1;  // its place among searches_, -1 when it does not run
  bool in_rounds_ = true;       // any search may give the pair (see above)
  std::vector<Member> members_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<int> decisive_{-1};  // the search that proved none or one; kCubes for the cubes
  static constexpr int kCubes = 1 << 20;
  // The earliest two solutions found, as a Key, and whose.
  std::atomic<std::int64_t> pending_{std::numeric_limits<std::int64_t>::max()};
  int pending_index_ = -1;
  std::vector<States> solutions_;
  bool won_by_water_first_ = false;
};

}  // namespace vardeko::exact
