#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "solver/generator/generation_attempt.h"

namespace vardeko {

// What to make. The defaults make a good puzzle; the last fields are for
// experts who want another look.
struct GenerateRequest {
  int rows = 10;
  int cols = 10;
  Difficulty difficulty = Difficulty::Medium;
  std::uint64_t seed = 0;
  // Threads running tries side by side and checking changes at once
  // inside a try; 0: the CPUs the process may use. The puzzle made is
  // the same for any number.
  int threads = 0;
  // The request gives up after this long (0: no limit) and after
  // max_attempts tries (0: a default that keeps an impossible request,
  // such as a Hard 3 x 3, short).
  std::chrono::milliseconds time_limit{0};
  int max_attempts = 0;
  int max_island = 0;         // the largest island; 0: drawn from the seed, by the board's size
  double clue_density = 0.0;  // clue cells per cell to thin down to; 0: the default
  Symmetry symmetry = Symmetry::None;
};

// Read by another thread while a request runs (a progress line, a note in
// the window).
struct GenerateProgress {
  std::atomic<int> attempts{0};  // tries started
};

enum class GenerateStatus {
  Made,           // made holds the puzzle
  OutOfAttempts,  // every try failed: the board may be too small for the difficulty
  TimedOut,       // the time limit ran out first
  Cancelled,      // cancel was set
};

struct GenerateOutcome {
  GenerateStatus status = GenerateStatus::OutOfAttempts;
  std::optional<GeneratedPuzzle> made;
  int attempts = 0;  // tries the answer rests on
  PhaseTimes phases;  // where the time of those tries went
};

// The attempts a request makes at most when it names none.
int DefaultMaxAttempts(int rows, int cols);

// Whether the difficulty is made quickly on such a board, as a window
// offers it: Hard needs 7 rows and columns or more, since on fewer most
// tries fail and a Hard one may take many seconds (on 5, when it comes at
// all).
bool MadeQuickly(int rows, int cols, Difficulty difficulty);

// Makes a puzzle with exactly one solution (proved) of the wanted
// difficulty. Try k draws its randomness from the seed and k alone, and
// the first try in order that succeeds is the answer, however many run
// side by side, so the same request gives the same puzzle on any thread
// count and machine;
// only the time limit and cancel, which end it early, depend on timing.
// cancel is polled often (a window's Cancel button). Throws
// std::invalid_argument for a board outside 2..99 either way.
GenerateOutcome GeneratePuzzle(const GenerateRequest& request, const std::atomic<bool>* cancel = nullptr,
                               GenerateProgress* progress = nullptr);

}  // namespace vardeko
