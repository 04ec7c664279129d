#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "solver/thread_launch.h"

namespace vardeko {

// Runs job(0) .. job(count - 1), up to `threads` at once with this thread
// among them. The jobs must not depend on one another; which thread runs
// which job varies. Without threads to be had, this thread runs them all.
template <typename Job>
void RunJobs(std::size_t count, int threads, const Job& job) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) job(k);
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, threads)));
  while (helpers.size() + 1 < wanted) {
    std::thread helper;
    if (!StartThread(helper, work)) break;  // fewer helpers: the others take the rest
    helpers.push_back(std::move(helper));
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace vardeko
