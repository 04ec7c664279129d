#include "solver/exact/solution_count.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_search.h"

namespace vardeko {

namespace {

using Clock = std::chrono::steady_clock;

// The clause search on a thread of its own, started after a delay unless
// the main search has finished by then. It only ever settles "none" or
// "exactly one": those answers are the same whoever finds them, so the
// result never depends on which method is faster. "Several" always comes
// from the main search, whose solution pair follows from its fixed order.
class ClauseRival {
 public:
  ClauseRival(const exact::ExactPuzzle& puzzle, const SearchLimits& limits)
      : puzzle_(puzzle), cancel_(limits.cancel), delay_(limits.clause_search_after) {
    if (delay_.count() < 0) return;
    if (limits.time_limit.count() > 0) deadline_ = Clock::now() + limits.time_limit;
    try {
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread to be had: the main search answers alone.
    }
  }
  ~ClauseRival() { Finish(); }

  // Set once the rival has answered; the main search stops then.
  const std::atomic<bool>& Settled() const { return settled_; }

  // Stops the rival and waits for it; afterwards Settled() is final.
  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      main_done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  exact::ClauseSearch::Outcome Outcome() const { return outcome_; }
  const std::vector<exact::States>& Solutions() const { return solutions_; }

 private:
  void Work() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_for(lock, delay_, [this] { return main_done_.load(); })) return;
    }
    try {
      exact::ClauseSearch search(puzzle_, [this] {
        return main_done_.load(std::memory_order_relaxed) ||
               (cancel_ && cancel_->load(std::memory_order_relaxed)) ||
               (deadline_ && Clock::now() >= *deadline_);
      });
      const auto outcome = search.Run();
      if (outcome == exact::ClauseSearch::Outcome::None || outcome == exact::ClauseSearch::Outcome::One) {
        outcome_ = outcome;
        solutions_ = search.Solutions();
        settled_ = true;
      }
    } catch (const std::bad_alloc&) {
      // Too big to encode here: the main search goes on alone.
    }
  }

  const exact::ExactPuzzle& puzzle_;
  const std::atomic<bool>* cancel_;
  std::chrono::milliseconds delay_;
  std::optional<Clock::time_point> deadline_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> main_done_{false};
  std::atomic<bool> settled_{false};
  exact::ClauseSearch::Outcome outcome_ = exact::ClauseSearch::Outcome::Stopped;
  std::vector<exact::States> solutions_;
  std::thread thread_;
};

}  // namespace

SolutionCount CountSolutions(const CellGrid& puzzle, int rows, int cols, const SearchLimits& limits) {
  if (rows < 1 || cols < 1 || puzzle.Rows() != rows || puzzle.Cols() != cols)
    throw std::invalid_argument("the puzzle grid does not have the stated size");
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, rows, cols);
  ClauseRival rival(exact_puzzle, limits);
  exact::SolutionSearch search(exact_puzzle, limits, &rival.Settled());
  search.Run();
  rival.Finish();

  SolutionCount result;
  result.branches = search.Branches();
  result.trials = search.Trials();
  const auto& solutions = search.Solutions();
  if (search.Stopped() && rival.Settled()) {
    result.by_clause_search = true;
    if (rival.Outcome() == exact::ClauseSearch::Outcome::One) {
      result.kind = SolutionKind::One;
      result.first = exact::ToSolutionGrid(exact_puzzle, rival.Solutions()[0]);
    } else {
      result.kind = SolutionKind::None;
    }
    return result;
  }
  if (search.Stopped() && solutions.size() < 2) return result;  // Unknown, and no solution shown
  if (!solutions.empty()) result.first = exact::ToSolutionGrid(exact_puzzle, solutions[0]);
  if (solutions.size() >= 2) {
    result.second = exact::ToSolutionGrid(exact_puzzle, solutions[1]);
    result.kind = SolutionKind::Several;
  } else {
    result.kind = solutions.empty() ? SolutionKind::None : SolutionKind::One;
  }
  return result;
}

}  // namespace vardeko
