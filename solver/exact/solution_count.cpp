#include "solver/exact/solution_count.h"

#include <stdexcept>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_search.h"

namespace vardeko {

SolutionCount CountSolutions(const CellGrid& puzzle, int rows, int cols, const SearchLimits& limits) {
  if (rows < 1 || cols < 1 || puzzle.Rows() != rows || puzzle.Cols() != cols)
    throw std::invalid_argument("the puzzle grid does not have the stated size");
  const exact::ExactPuzzle exact_puzzle = exact::MakeExactPuzzle(puzzle, rows, cols);
  exact::SolutionSearch search(exact_puzzle, limits);
  search.Run();

  SolutionCount result;
  result.branches = search.Branches();
  result.trials = search.Trials();
  const auto& solutions = search.Solutions();
  if (search.Stopped() && solutions.size() < 2) return result;  // Unknown, and no solution shown
  if (!solutions.empty()) result.first = exact::ToSolutionGrid(exact_puzzle, solutions[0]);
  if (solutions.size() >= 2) {
    result.second = exact::ToSolutionGrid(exact_puzzle, solutions[1]);
    result.kind = SolutionKind::Several;
  } else {
    result.kind = solutions.empty() ? SolutionKind::None : SolutionKind::One;
  }
  return result;
}

}  // namespace vardeko
