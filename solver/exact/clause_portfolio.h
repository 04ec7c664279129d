#pragma once

#include <atomic>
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
// (or one alone, see TuningsFor), and on boards of few big islands the
// search that decides the water first (see WaterFirstSearch).
// On hard boards their times differ by ten times and more, and which one
// is fast differs from board to board, so together they take about the
// time of the fastest.
//
// They run in rounds: in each round every search may spend a budget of
// conflicts (larger each round), and the answer is that of the first
// search, in a fixed order, that finished in the earliest round. Conflict
// counts do not depend on timing, so the searches may run on any number
// of threads, interleaved or side by side, and the answer and the
// solutions are the same.
class ClausePortfolio {
 public:
  // stop as for ClauseSearch; workers: how many threads the searches may
  // use at once, the caller's included (at least one).
  ClausePortfolio(const ExactPuzzle& puzzle, const States& start, std::shared_ptr<const Implications> implications,
                  std::function<bool()> stop, int workers);

  ClauseSearch::Outcome Run();
  // The winning search's solutions.
  const std::vector<States>& Solutions() const { return solutions_; }
  // Whether the search that decides the water first gave the answer.
  bool WonByWaterFirst() const { return won_by_water_first_; }

  // The tunings for a puzzle, in the order that breaks ties: all of them
  // for boards of few clues, where one tuning may take ten times as long
  // as another; the default alone elsewhere, where they take about the
  // same time and more would only share the threads.
  static std::vector<ClauseTuning> TuningsFor(const ExactPuzzle& puzzle);
  // Whether the water-first search joins: few clues, and islands that
  // take at least half the board, so that the water is small.
  static bool WaterFirstFor(const ExactPuzzle& puzzle);
  // How many searches run for a puzzle.
  static int SearchesFor(const ExactPuzzle& puzzle);

 private:
  // Runs the searches of one worker for one round.
  void RunRound(int worker, int budget);

  std::function<bool()> stop_;
  int workers_;
  std::vector<std::unique_ptr<SlicedSearch>> searches_;
  int water_first_index_ = -1;  // its place among searches_, -1 when it does not run
  std::vector<std::optional<ClauseSearch::Outcome>> outcomes_;
  // The lowest search that answered in this round; the ones after it stop.
  std::atomic<int> lowest_answer_{0};
  std::vector<States> solutions_;
  bool won_by_water_first_ = false;
};

}  // namespace vardeko::exact
