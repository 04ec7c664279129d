#include "solver/thread_launch.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace vardeko {

namespace {
std::atomic<int> refusals{0};
}  // namespace

bool StartThread(std::thread& thread, const std::function<void()>& work) {
  if (refusals.load(std::memory_order_relaxed) > 0) return false;
  try {
    thread = std::thread(work);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool TaskThread::Start(const std::function<void()>& work) {
  auto promise = std::make_shared<std::promise<void>>();
  std::future<void> done = promise->get_future();
  const bool started = StartThread(thread_, [promise, work] {
    try {
      work();
      promise->set_value();
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  if (started) done_ = std::move(done);
  return started;
}

RefuseThreadsForTest::RefuseThreadsForTest() { refusals.fetch_add(1); }
RefuseThreadsForTest::~RefuseThreadsForTest() { refusals.fetch_sub(1); }

}  // namespace vardeko
