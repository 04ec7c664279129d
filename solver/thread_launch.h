#pragma once

#include <exception>
#include <functional>
#include <future>
#include <thread>

namespace vardeko {

// Starts work on a new thread in `thread`; false, with `thread` left empty
// and work not run, when no thread can be had (a build without threads, or
// a system out of them), so that the caller can do the work itself.
// std::async is not used for this: some standard libraries block in the
// failed future's destructor instead of throwing.
bool StartThread(std::thread& thread, const std::function<void()>& work);

// Work on a thread of its own whose end, and exception if any, the caller
// takes as from a future. The thread is joined when this goes at the latest.
class TaskThread {
 public:
  TaskThread() = default;
  TaskThread(TaskThread&&) = default;
  TaskThread& operator=(TaskThread&&) = delete;
  ~TaskThread() { Wait(); }

  // False when no thread can be had; the work has not run then.
  bool Start(const std::function<void()>& work);
  bool Started() const { return done_.valid(); }
  // Waits for the work to end.
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }
  // Waits, then rethrows what the work threw; once only.
  void Get() {
    Wait();
    done_.get();
  }

 private:
  std::thread thread_;
  std::future<void> done_;
};

// For tests: while one of these lives, every StartThread fails as in a
// build without threads.
class RefuseThreadsForTest {
 public:
  RefuseThreadsForTest();
  ~RefuseThreadsForTest();
  RefuseThreadsForTest(const RefuseThreadsForTest&) = delete;
  RefuseThreadsForTest& operator=(const RefuseThreadsForTest&) = delete;
};

}  // namespace vardeko
