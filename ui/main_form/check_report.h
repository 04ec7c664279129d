#pragma once

#include <string>

#include "solver/exact/count_report.h"

namespace vardeko::ui {

using vardeko::kCheckCancelledMessage;

// What Check Puzzle says about a solution count: the core's words, which
// the hints use too.
inline std::string CheckReport(const SolutionCount& count, int rows, int cols) {
  return CountReport(count, rows, cols);
}

}  // namespace vardeko::ui
