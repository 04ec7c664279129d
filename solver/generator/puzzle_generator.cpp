#include "solver/generator/puzzle_generator.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "solver/generator/island_sizes.h"
#include "solver/thread_launch.h"
#include "solver/usable_cpus.h"

namespace vardeko {

namespace {

using Clock = std::chrono::steady_clock;

// Up to this many cells (20 x 20) Hard tries run side by side, one a
// thread; up to the second (30 x 30), two at once.
constexpr int kMostCellsOfTriesOnOneThread = 400;
constexpr int kMostCellsOfTwoTriesAtOnce = 900;

// The largest island a request's tries may make, drawn once from its seed.
// Drawn for each try, it would be chosen by which tries fail: a large one
// fails more often, and people's largest clues spread as the draw does.
int RequestsLargestIsland(const GenerateRequest& request) {
  std::seed_seq sequence{static_cast<std::uint32_t>(request.seed), static_cast<std::uint32_t>(request.seed >> 32)};
  std::mt19937 rng(sequence);
  return DrawMaxIsland(request.rows, request.cols, rng);
}

AttemptPlan PlanFor(const GenerateRequest& request) {
  AttemptPlan plan;
  plan.rows = request.rows;
  plan.cols = request.cols;
  plan.difficulty = request.difficulty;
  plan.shape.max_island = request.max_island > 0 ? request.max_island : RequestsLargestIsland(request);
  plan.shape.symmetry = request.symmetry;
  if (request.clue_density > 0) plan.thinning.clue_density = request.clue_density;
  plan.thinning.threads = std::max(1, request.threads > 0 ? request.threads : UsableCpus());
  return plan;
}

// The randomness of try k: the seed and k, nothing else.
std::mt19937 AttemptRandomness(std::uint64_t seed, int attempt) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(attempt)};
  return std::mt19937(sequence);
}

// How many tries run side by side. A Hard try fails two times in three,
// so a Hard puzzle takes several tries, up to 9-14 on 15 x 15 and 30 x 30,
// while the threads inside a try shorten it little up to 20 x 20 (a
// 15 x 15 Hard try took as long on 1 thread as on 15): there Hard runs one
// try a thread. A larger try settles faster on more threads, so up to
// 30 x 30 Hard runs two tries on half the threads each. Easy and Medium
// mostly succeed at the first try, but up to 20 x 20 a seed may take a
// dozen, so there they run three at a time (the slowest of 20 seeds of
// 20 x 20 Easy: 2.7 s -> 1.9 s); larger ones run one at a time on every
// thread, as do the boards past 30 x 30.
int TriesAtOnce(const GenerateRequest& request, int threads) {
  const int cells = request.rows * request.cols;
  if (request.difficulty != Difficulty::Hard) return cells <= kMostCellsOfTriesOnOneThread ? std::min(threads, 3) : 1;
  if (cells <= kMostCellsOfTriesOnOneThread) return threads;
  if (cells <= kMostCellsOfTwoTriesAtOnce) return std::min(threads, 2);
  return 1;
}

// The tries, side by side on threads of their own, while the caller
// watches the clock and the cancel flag. Try k is the k-th that starts;
// the answer is the first try in that order that succeeds, as if they
// ran one after another: a try after it is stopped, one before it runs on.
class AttemptRunner {
 public:
  AttemptRunner(const GenerateRequest& request, GenerateProgress* progress)
      : plan_(PlanFor(request)), seed_(request.seed),
        max_attempts_(request.max_attempts > 0 ? request.max_attempts : DefaultMaxAttempts(request.rows, request.cols)),
        at_once_(std::max(1, TriesAtOnce(request, plan_.thinning.threads))), progress_(progress) {
    plan_.thinning.threads = std::max(1, plan_.thinning.threads / at_once_);
  }

  void Run() {
    std::vector<std::thread> helpers;
    while (static_cast<int>(helpers.size()) + 1 < at_once_) {
      std::thread helper;
      if (!StartThread(helper, [this] { RunTries(); })) break;  // fewer side by side
      helpers.push_back(std::move(helper));
    }
    RunTries();
    for (std::thread& helper : helpers) helper.join();
    std::lock_guard<std::mutex> lock(mutex_);
    outcome_.phases = phases_;
    if (made_ && !stop_) {
      outcome_.status = GenerateStatus::Made;
      outcome_.made = std::move(made_);
      outcome_.attempts = answer_ + 1;
    } else {
      outcome_.attempts = next_;
    }
    done_ = true;
    ended_.notify_all();
  }

  // Waits for the tries to end, the deadline to pass or cancel to be set.
  GenerateOutcome Wait(std::optional<Clock::time_point> deadline, const std::atomic<bool>* cancel) {
    std::unique_lock<std::mutex> lock(mutex_);
    GenerateStatus cut = GenerateStatus::OutOfAttempts;
    while (!done_) {
      if (cancel && cancel->load()) cut = GenerateStatus::Cancelled;
      else if (deadline && Clock::now() >= *deadline) cut = GenerateStatus::TimedOut;
      if (cut != GenerateStatus::OutOfAttempts) {
        stop_ = true;
        for (auto& [attempt, stop] : running_) *stop = true;
        ended_.wait(lock, [this] { return done_; });
        GenerateOutcome outcome;
        outcome.status = cut;
        outcome.attempts = outcome_.attempts;
        outcome.phases = phases_;
        return outcome;
      }
      ended_.wait_for(lock, std::chrono::milliseconds(20));
    }
    return outcome_;
  }

 private:
  // One thread's share: the next try not yet started, while one could
  // still be the answer.
  void RunTries() {
    for (;;) {
      std::atomic<bool> stop{false};
      int attempt = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ || next_ >= max_attempts_ || (made_ && next_ > answer_)) return;
        attempt = next_++;
        running_[attempt] = &stop;
      }
      if (progress_) progress_->attempts.fetch_add(1, std::memory_order_relaxed);
      std::mt19937 rng = AttemptRandomness(seed_, attempt);
      PhaseTimes times;
      std::optional<GeneratedPuzzle> made = RunAttempt(plan_, rng, &stop, &times);
      std::lock_guard<std::mutex> lock(mutex_);
      running_.erase(attempt);
      if (stop) continue;  // cut short: not the answer
      // The phases of the tries the answer rests on, as one after another.
      if (!made_ || attempt < answer_) attempt_phases_[attempt] = times;
      if (made && (!made_ || attempt < answer_)) {
        made_ = std::move(made);
        answer_ = attempt;
        for (auto& [other, other_stop] : running_)
          if (other > attempt) *other_stop = true;
      }
      phases_ = PhaseTimes{};
      for (const auto& [index, phases] : attempt_phases_)
        if (!made_ || index <= answer_) phases_ += phases;
    }
  }

  AttemptPlan plan_;
  const std::uint64_t seed_;
  const int max_attempts_;
  const int at_once_;
  GenerateProgress* progress_;
  bool stop_ = false;  // guarded by mutex_, as everything below
  int next_ = 0;       // the next try to start
  std::optional<GeneratedPuzzle> made_;
  int answer_ = 0;  // the try that made made_
  std::map<int, std::atomic<bool>*> running_;  // the stop of each try running
  std::map<int, PhaseTimes> attempt_phases_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  GenerateOutcome outcome_;
  PhaseTimes phases_;
};

}  // namespace

int DefaultMaxAttempts(int rows, int cols) {
  // Small boards try fast, so they may try often; a large board that
  // keeps failing is told so within minutes.
  return std::clamp(40000 / (rows * cols), 20, 400);
}

bool MadeQuickly(int rows, int cols, Difficulty difficulty) {
  return difficulty != Difficulty::Hard || std::min(rows, cols) >= 7;
}

GenerateOutcome GeneratePuzzle(const GenerateRequest& request, const std::atomic<bool>* cancel,
                               GenerateProgress* progress) {
  if (request.rows < 2 || request.rows > 99 || request.cols < 2 || request.cols > 99)
    throw std::invalid_argument("rows and columns must be from 2 to 99");
  std::optional<Clock::time_point> deadline;
  if (request.time_limit.count() > 0) deadline = Clock::now() + request.time_limit;
  AttemptRunner runner(request, progress);
  std::thread worker;
  if (!StartThread(worker, [&runner] { runner.Run(); }))
    runner.Run();  // no thread to be had: no watch on the clock either, only the attempts bound it
  GenerateOutcome outcome = runner.Wait(deadline, cancel);
  if (worker.joinable()) worker.join();
  return outcome;
}

}  // namespace vardeko
