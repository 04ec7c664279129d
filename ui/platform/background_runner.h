#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace vardeko::ui {

// Runs a long computation off the user-interface thread, with a way to stop it.
class BackgroundRunner {
 public:
  virtual ~BackgroundRunner() = default;

  // Runs work on a worker thread and returns once it has returned. Until
  // then the event loop keeps running, so windows repaint; should the work
  // take longer than show_after, a small box shows text and a Cancel
  // button whose click sets cancel (the work is expected to poll it). A
  // fault thrown by the work is thrown again here. The work must share
  // nothing with the interface thread but what it was given and cancel;
  // the caller keeps its window busy meanwhile. Escape in the box cancels
  // as its button does. The box shows the seconds so far and, when given,
  // what progress() says (it is called on the interface thread, so it may
  // read only what the work shares with it for that, such as atomics).
  virtual void RunCancellable(const std::string& text, std::chrono::milliseconds show_after,
                              std::atomic<bool>& cancel, const std::function<void()>& work,
                              const std::function<std::string()>& progress = {}) = 0;
};

}  // namespace vardeko::ui
