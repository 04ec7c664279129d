#include "solver/exact/solution_count.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "solver/exact/clause_portfolio.h"
#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_search.h"
#include "solver/thread_launch.h"
#include "solver/usable_cpus.h"

namespace vardeko {

namespace {

using Clock = std::chrono::steady_clock;
using exact::ClauseSearch;
using exact::SolutionSearch;

// Fewer threads than this are not worth splitting a position for.
constexpr int kLeastCubeThreads = 4;

// The clause search on a thread of its own, made only when it is started:
// most counts end long before, and a thread costs more than they do. It
// runs from the main search's first position once that is offered: so it
// starts from the same position on every run, and from everything the
// first round of trials decided. It gives up at the count's limits.
class ClauseRival {
 public:
  ClauseRival(const exact::ExactPuzzle& puzzle, const SearchLimits& limits, int workers, int cube_threads)
      : puzzle_(puzzle),
        cancel_(limits.cancel),
        turned_off_(limits.clause_search_after.count() < 0),
        workers_(workers),
        cube_threads_(cube_threads) {
    if (limits.time_limit.count() > 0) deadline_ = Clock::now() + limits.time_limit;
  }
  ~ClauseRival() {
    Stop();
    Join();
  }

  // on_start runs on the rival's thread when the search itself begins.
  void OnStart(std::function<void()> on_start) { on_start_ = std::move(on_start); }

  // Starts the thread, once, unless turned off or stopped; callable from
  // any thread. Without a thread to be had, the clause search runs on the
  // caller's thread instead, here or when the first position is offered,
  // and the main search waits meanwhile.
  void Start() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (turned_off_ || stop_ || started_ || run_here_) return;
    started_ = StartThread(thread_, [this] { Work(); });
    if (started_) return;
    run_here_ = true;
    if (!first_position_) return;
    lock.unlock();
    RunHere();
  }

  // Set once the rival has an answer; the main search stops then.
  const std::atomic<bool>& Answered() const { return answered_; }
  // Whether the clause search began, on a thread of its own or on a
  // caller's (never when turned off).
  bool Started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_ || ran_here_;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
  }
  // The main search's first position, after its trials, and what they found.
  void OfferFirstPosition(const exact::States& position, std::shared_ptr<const exact::Implications> implications) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      first_position_ = position;
      implications_ = std::move(implications);
      if (!run_here_) {
        wake_.notify_all();
        return;
      }
    }
    RunHere();
  }
  // Waits for the thread; Outcome() and Solutions() are final afterwards.
  void Join() {
    std::thread thread;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      thread.swap(thread_);
    }
    if (thread.joinable()) thread.join();
  }

  ClauseSearch::Outcome Outcome() const { return outcome_; }
  const std::vector<exact::States>& Solutions() const { return solutions_; }
  bool ByWaterFirst() const { return by_water_first_; }

 private:
  void RunHere() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (ran_here_ || stop_) return;
      ran_here_ = true;
    }
    Work();
  }

  void Work() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_.load() || first_position_.has_value(); });
      if (stop_) return;
    }
    if (on_start_) on_start_();
    try {
      exact::ClausePortfolio search(puzzle_, *first_position_, implications_, [this] {
        return stop_.load(std::memory_order_relaxed) || (cancel_ && cancel_->load(std::memory_order_relaxed)) ||
               (deadline_ && Clock::now() >= *deadline_);
      }, workers_, cube_threads_);
      outcome_ = search.Run();
      solutions_ = search.Solutions();
      by_water_first_ = search.WonByWaterFirst();
    } catch (const std::bad_alloc&) {
      outcome_ = ClauseSearch::Outcome::TooLarge;  // the main search goes on alone
    }
    if (outcome_ != ClauseSearch::Outcome::Stopped && outcome_ != ClauseSearch::Outcome::TooLarge)
      answered_ = true;
  }

  const exact::ExactPuzzle& puzzle_;
  const std::atomic<bool>* cancel_;
  bool turned_off_;
  std::optional<Clock::time_point> deadline_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stop_{false};
  std::optional<exact::States> first_position_;
  std::shared_ptr<const exact::Implications> implications_;
  int workers_;
  int cube_threads_;
  std::atomic<bool> answered_{false};
  ClauseSearch::Outcome outcome_ = ClauseSearch::Outcome::Stopped;
  std::vector<exact::States> solutions_;
  bool by_water_first_ = false;
  std::function<void()> on_start_;
  bool started_ = false;
  bool run_here_ = false;  // no thread to be had: to run on a caller's thread
  bool ran_here_ = false;
  std::thread thread_;
};

SolutionCount FromSolutions(const exact::ExactPuzzle& puzzle, const std::vector<exact::States>& solutions) {
  SolutionCount result;
  if (!solutions.empty()) result.first = exact::ToSolutionGrid(puzzle, solutions[0]);
  if (solutions.size() >= 2) {
    result.second = exact::ToSolutionGrid(puzzle, solutions[1]);
    result.kind = SolutionKind::Several;
  } else {
    result.kind = solutions.empty() ? SolutionKind::None : SolutionKind::One;
  }
  return result;
}

// Whether the main search, on one thread, finds two solutions within the
// budget: the test that picks whose pair is shown, the same on every run.
// Unknown when the count's own limits stop it first.
struct PairTest {
  enum { Within, Beyond, Unknown } verdict;
  std::vector<exact::States> solutions;
};

PairTest MainFindsPairWithin(const exact::ExactPuzzle& puzzle, const SearchLimits& limits,
                             std::optional<Clock::time_point> deadline, std::int64_t budget,
                             const std::atomic<bool>* not_needed = nullptr) {
  SearchLimits one_thread = limits;
  one_thread.threads = 1;
  if (deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
    if (left.count() <= 0) return {PairTest::Unknown, {}};
    one_thread.time_limit = left;
  }
  SolutionSearch search(puzzle, one_thread, not_needed);
  search.LimitTrials(budget);
  search.Run();
  if (!search.Stopped() && search.Solutions().size() >= 2) return {PairTest::Within, search.Solutions()};
  if (!search.Stopped() || search.Trials() > budget) return {PairTest::Beyond, {}};
  return {PairTest::Unknown, {}};
}

// The pair test on a thread of its own from when the clause search
// begins: on boards where that search finds two solutions it is then
// ready, or nearly, instead of taking its second after. Get runs it there
// and then when it was not started (no thread to spare).
class PairTestAhead {
 public:
  PairTestAhead(const exact::ExactPuzzle& puzzle, const SearchLimits& limits, std::optional<Clock::time_point> deadline,
                std::int64_t budget)
      : puzzle_(puzzle), limits_(limits), deadline_(deadline), budget_(budget) {}
  ~PairTestAhead() {
    not_needed_ = true;
    ahead_.Wait();
  }

  // Callable from any thread; only the first call of Start or Get counts.
  void Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    // Without a thread to be had, Get runs the test.
    ahead_.Start([this] { result_ = MainFindsPairWithin(puzzle_, limits_, deadline_, budget_, &not_needed_); });
  }
  PairTest Get() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      started_ = true;
      if (ahead_.Started()) {
        ahead_.Get();
        return result_;
      }
    }
    return MainFindsPairWithin(puzzle_, limits_, deadline_, budget_);
  }

 private:
  const exact::ExactPuzzle& puzzle_;
  const SearchLimits& limits_;
  std::optional<Clock::time_point> deadline_;
  std::int64_t budget_;
  std::mutex mutex_;
  bool started_ = false;
  std::atomic<bool> not_needed_{false};
  PairTest result_{PairTest::Unknown, {}};  // the thread's, once it has ended
  TaskThread ahead_;
};

}  // namespace

// Both methods are sound and complete, so "none" and "exactly one" are the
// same whoever answers first. Only the pair shown for several solutions
// could differ. It is the main search's exactly when its one-thread run
// finds both within the work budget (or the clause search declines the
// puzzle as too large): the parallel run shows this at once when its whole
// work fits the budget, since it covers all the one-thread run does, and a
// one-thread run decides otherwise.
SolutionCount CountSolutions(const CellGrid& puzzle, int rows, int cols, const SearchLimits& limits) {
  if (rows < 1 || cols < 1 || puzzle.Rows() != rows || puzzle.Cols() != cols)
    throw std::invalid_argument("the puzzle grid does not have the stated size");
  std::optional<Clock::time_point> deadline;
  if (limits.time_limit.count() > 0) deadline = Clock::now() + limits.time_limit;
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, rows, cols);
  const std::int64_t cells = std::max<std::int64_t>(1, static_cast<std::int64_t>(exact_puzzle.playing.size()));
  const std::int64_t budget = std::max<std::int64_t>(1, limits.pair_work_budget / cells);

  // The clause searches take some of the main search's threads, so the two
  // never want more processors than the limits allow (but at least two).
  const int threads = limits.threads > 0 ? limits.threads : UsableCpus();
  const int clause_workers =
      std::clamp(threads - 1, 1, exact::ClausePortfolio::SearchesFor(exact_puzzle));
  PairTestAhead pair_test(exact_puzzle, limits, deadline, budget);
  const bool pair_test_ahead = threads >= clause_workers + 2;
  // On boards of few clues the main search seldom answers, and the
  // threads it would keep prove none or one faster as cubes.
  const int spare = threads - 1 - clause_workers - (pair_test_ahead ? 1 : 0);
  const int cube_threads = exact::ClausePortfolio::CubesFor(exact_puzzle) && spare >= kLeastCubeThreads ? spare : 0;
  ClauseRival rival(exact_puzzle, limits, clause_workers, cube_threads);
  SolutionSearch search(exact_puzzle, limits, &rival.Answered());
  search.ObserveFirstPosition(
      [&](const exact::States& position, std::shared_ptr<const exact::Implications> implications) {
        rival.OfferFirstPosition(position, std::move(implications));
        const auto open = std::count(position.begin(), position.end(), exact::kUnknown);
        if (threads >= 3 && open >= std::min<std::int64_t>(limits.clause_search_open_cells, cells / 2)) rival.Start();
      });
  rival.OnStart([&search, &pair_test, clause_workers, cube_threads, pair_test_ahead] {
    for (int i = 0; i < clause_workers + cube_threads; ++i) search.LendThread();
    if (pair_test_ahead) {
      search.LendThread();
      pair_test.Start();
    }
  });
  if (limits.clause_search_after.count() == 0) rival.Start();
  else if (limits.clause_search_after.count() > 0)
    search.WhenSlow(limits.clause_search_after, [&rival] { rival.Start(); });
  // The rival may still reach into the search: it ends first on every way
  // out, so the returns below need not stop it themselves.
  struct EndRivalFirst {
    ClauseRival& rival;
    ~EndRivalFirst() {
      rival.Stop();
      rival.Join();
    }
  } end_rival_first{rival};
  search.Run();

  const auto answer = [&](const std::vector<exact::States>& solutions, bool by_clauses) {
    SolutionCount result = FromSolutions(exact_puzzle, solutions);
    result.branches = search.Branches();
    result.trials = search.Trials();
    result.by_clause_search = by_clauses;
    result.by_water_first = by_clauses && rival.ByWaterFirst();
    return result;
  };
  const auto unknown = [&] {
    SolutionCount result;
    result.branches = search.Branches();
    result.trials = search.Trials();
    return result;
  };

  if (!search.Stopped()) {
    const auto& solutions = search.Solutions();
    if (solutions.size() < 2 || search.Trials() <= budget) return answer(solutions, false);
    // Several, but found with more work than the budget.
    rival.Start();
    const PairTest test = pair_test.Get();
    if (test.verdict == PairTest::Unknown) return unknown();
    if (test.verdict == PairTest::Within) return answer(solutions, false);
    rival.Join();
    if (rival.Answered()) return answer(rival.Solutions(), true);
    if (!rival.Started() || rival.Outcome() == ClauseSearch::Outcome::TooLarge) return answer(solutions, false);
    return unknown();
  }

  // Stopped: by the rival's answer, or by the limits.
  if (!rival.Answered()) rival.Stop();
  rival.Join();
  if (!rival.Answered()) return unknown();
  if (rival.Outcome() != ClauseSearch::Outcome::Several) return answer(rival.Solutions(), true);
  const PairTest test = pair_test.Get();
  if (test.verdict == PairTest::Unknown) return unknown();
  if (test.verdict == PairTest::Within) return answer(test.solutions, false);
  return answer(rival.Solutions(), true);
}

}  // namespace vardeko
