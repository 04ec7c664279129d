#include "solver/generator/puzzle_generator.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "solver/thread_launch.h"
#include "solver/usable_cpus.h"

namespace vardeko {

namespace {

using Clock = std::chrono::steady_clock;

AttemptPlan PlanFor(const GenerateRequest& request) {
  AttemptPlan plan;
  plan.rows = request.rows;
  plan.cols = request.cols;
  plan.difficulty = request.difficulty;
  plan.shape.max_island = request.max_island;  // 0: each attempt draws its own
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

// The tries, one after another on a thread of their own, while the caller
// watches the clock and the cancel flag. A try uses the request's threads
// inside, where they shorten it.
class AttemptRunner {
 public:
  AttemptRunner(const GenerateRequest& request, GenerateProgress* progress)
      : plan_(PlanFor(request)), seed_(request.seed),
        max_attempts_(request.max_attempts > 0 ? request.max_attempts : DefaultMaxAttempts(request.rows, request.cols)),
        progress_(progress) {}

  void Run() {
    int attempts = 0;
    std::optional<GeneratedPuzzle> made;
    while (attempts < max_attempts_ && !stop_ && !made) {
      if (progress_) progress_->attempts.fetch_add(1, std::memory_order_relaxed);
      std::mt19937 rng = AttemptRandomness(seed_, attempts++);
      made = RunAttempt(plan_, rng, &stop_, &phases_);
      if (stop_) made.reset();  // cut short: not the answer
    }
    std::lock_guard<std::mutex> lock(mutex_);
    outcome_.attempts = attempts;
    outcome_.phases = phases_;
    if (made) {
      outcome_.status = GenerateStatus::Made;
      outcome_.made = std::move(made);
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
  const AttemptPlan plan_;
  const std::uint64_t seed_;
  const int max_attempts_;
  GenerateProgress* progress_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  GenerateOutcome outcome_;
  PhaseTimes phases_;  // written by the tries' thread only, read once done_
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
