#pragma once

#include <string>

#include "solver/exact/solution_count.h"

namespace vardeko::ui {

inline constexpr const char* kCheckCancelledMessage = "The check was cancelled.";

// What Check Puzzle says about a solution count. For several solutions it
// names the first cell, in row-major order, where the two found differ.
std::string CheckReport(const SolutionCount& count, int rows, int cols);

}  // namespace vardeko::ui
