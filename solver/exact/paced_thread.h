#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vardeko::exact {

// Runs one piece of work on a thread of its own in slices measured by the
// work itself: the work ticks as it goes and waits at the end of each
// slice until the next is granted. The work never stops and starts again
// between slices, so it goes exactly as one uninterrupted run would, while
// the slices can still be taken in a fixed order beside other searches
// (see ClausePortfolio): a SAT solver stopped by a conflict limit and
// called again starts its restarts and modes afresh, which on boards of
// few islands made finding solutions three times slower.
class PacedThread {
 public:
  PacedThread() = default;
  PacedThread(const PacedThread&) = delete;
  PacedThread& operator=(const PacedThread&) = delete;
  ~PacedThread() { Finish(); }
  // Abandons the work (see Abandoned) and waits for it to end.
  void Finish();

  // Starts work on the thread, to begin with the first slice; throws
  // std::system_error when no thread can be had.
  void Start(std::function<void()> work);

  // Lets the work run budget more ticks; true once it has ended.
  bool Slice(std::int64_t budget);

  // For the work, on its thread: counts one unit of work and waits when
  // the slice is spent.
  void Tick() {
    if (++ticks_ >= allowed_) Pause();
  }
  // For the work: once true, it should end soon; slices no longer wait.
  bool Abandoned() const { return abandoned_.load(std::memory_order_relaxed); }

 private:
  void Pause();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // The work's thread alone: ticks so far and where the slice ends.
  std::int64_t ticks_ = 0;
  std::int64_t allowed_ = 0;
  // Under mutex_: the budget of the slice granted last, its number, the
  // slice the work last paused in, and whether it has ended.
  std::int64_t budget_ = 0;
  std::uint64_t slice_ = 0;
  std::uint64_t paused_in_ = 0;
  bool ended_ = false;
  std::atomic<bool> abandoned_{false};
};

}  // namespace vardeko::exact
