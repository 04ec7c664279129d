#include "solver/exact/paced_thread.h"

#include <system_error>

#include "solver/thread_launch.h"

namespace vardeko::exact {

void PacedThread::Finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, though atomic: otherwise the work could test it, miss the notice and
    // sleep on, and join would hang.
    abandoned_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PacedThread::Start(std::function<void()> work) {
  const bool started = StartThread(thread_, [this, work = std::move(work)] {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return slice_ > 0 || abandoned_; });
      allowed_ = ticks_ + budget_;
    }
    work();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
  });
  if (!started) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

bool PacedThread::Slice(std::int64_t budget) {
  std::unique_lock<std::mutex> lock(mutex_);
  budget_ = budget;
  const std::uint64_t slice = ++slice_;
  changed_.notify_all();
  changed_.wait(lock, [this, slice] { return paused_in_ == slice || ended_; });
  return ended_;
}

void PacedThread::Pause() {
  std::unique_lock<std::mutex> lock(mutex_);
  paused_in_ = slice_;
  changed_.notify_all();
  changed_.wait(lock, [this] { return slice_ != paused_in_ || abandoned_; });
  allowed_ = ticks_ + budget_;
}

}  // namespace vardeko::exact
