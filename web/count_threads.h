#pragma once

#include <algorithm>

#include "solver/usable_cpus.h"

namespace vardeko::web {

// How many threads the page's solution counts (Check Puzzle, a hint's
// count) use. In the threaded module a thread a count starts is a worker
// the page's worker hands over, and clause searches side by side slow each
// other down far more than natively. Over the bench puzzles
// (web/bench/speed_table.sh) four threads made a 20 x 20 count 2.3 times
// slower than one, three made none slower and one 15 x 15 count twice as
// fast, but on 7 x 7 boards, where three threads or more start the clause
// search at once, three made counts of 1-2 ms take 25-50. So three at
// most, and two on boards up to 9 x 9, whose main search ends soon anyway.
inline int PageCountThreads(int rows, int cols) {
#ifdef __EMSCRIPTEN_PTHREADS__
  return std::min(rows * cols <= 81 ? 2 : 3, UsableCpus());
#else
  (void)rows;
  (void)cols;
  return 1;
#endif
}

}  // namespace vardeko::web
