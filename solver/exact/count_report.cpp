/*
 * Turns the kind of a solution count into the text to show, adding for several solutions a cell
 * where the two grids disagree.
 */
#include "solver/exact/count_report.h"

namespace vardeko {

std::string CountReport(const SolutionCount& count, int rows, int cols) {
  switch (count.kind) {
    case SolutionKind::One:
      return "This puzzle has exactly one solution.";
    case SolutionKind::None:
      return "This puzzle has no solution.";
    case SolutionKind::Several: {
      std::string text = "This puzzle has more than one solution.";
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
          if (count.first[r][c] != count.second[r][c])
            return text + " Row " + std::to_string(r) + ", column " + std::to_string(c) +
                   " can be land or water.";
      // Reached only when the two grids agree on every cell; the general sentence then stands
      // alone.
      return text;
    }
    case SolutionKind::Unknown:
      break;
  }
  return kCheckCancelledMessage;
}

}  // namespace vardeko
