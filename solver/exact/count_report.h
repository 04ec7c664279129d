#pragma once

#include <string>

#include "solver/exact/solution_count.h"

namespace vardeko {

inline constexpr const char* kCheckCancelledMessage = "The check was cancelled.";

// What the program says about a solution count ("This puzzle has no
// solution."). For several solutions it names the first cell, in
// row-major order, where the two found differ.
std::string CountReport(const SolutionCount& count, int rows, int cols);

}  // namespace vardeko
