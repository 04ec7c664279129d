#pragma once

#include "ui/platform/background_runner.h"

namespace vardeko::ui {

// Runs the work on a std::thread while a local event loop keeps the
// windows painted; the cancel box is a small window of its own.
class QtBackgroundRunner : public BackgroundRunner {
 public:
  void RunCancellable(const std::string& text, std::chrono::milliseconds show_after,
                      std::atomic<bool>& cancel, const std::function<void()>& work,
                      const std::function<std::string()>& progress = {}) override;
};

}  // namespace vardeko::ui
