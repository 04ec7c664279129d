#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vardeko::game {

// A play time as the window and the puzzle list show it: "m:ss", or
// "h:mm:ss" from an hour on.
std::string PlayTimeText(std::chrono::milliseconds time);

// The play time of one puzzle: a stopwatch that runs only while told to.
class PlayClock {
 public:
  using Clock = std::chrono::steady_clock;

  // Stopped, showing `elapsed`.
  void Reset(std::chrono::milliseconds elapsed = {}) {
    accumulated_ = elapsed;
    since_.reset();
  }
  void Run(bool running, Clock::time_point now) {
    if (running && !since_) {
      since_ = now;
    } else if (!running && since_) {
      accumulated_ += std::chrono::duration_cast<std::chrono::milliseconds>(now - *since_);
      since_.reset();
    }
  }
  std::chrono::milliseconds Elapsed(Clock::time_point now) const {
    if (!since_) return accumulated_;
    return accumulated_ + std::chrono::duration_cast<std::chrono::milliseconds>(now - *since_);
  }

 private:
  std::chrono::milliseconds accumulated_{};
  std::optional<Clock::time_point> since_;
};

}  // namespace vardeko::game
