#include <chrono>

#include "solver/exact/solution_count.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/check_report.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// A quick check shows no box at all.
constexpr std::chrono::milliseconds kCancelBoxDelay{1000};

}  // namespace

void TMainForm::CheckPuzzle1Click() {
  // The search works on its own copy of the puzzle; the window's state is
  // touched again only once it has ended.
  const CellGrid puzzle = Model.Board;
  const int rows = Model.Rows;
  const int cols = Model.Cols;
  std::atomic<bool> cancel{false};
  SolutionCount count;
  {
    BusyWindow busy(*window_);
    platform_.GetBackgroundRunner().RunCancellable("Checking the puzzle...", kCancelBoxDelay, cancel, [&] {
      SearchLimits limits;
      limits.cancel = &cancel;
      count = CountSolutions(puzzle, rows, cols, limits);
    });
  }
  if (count.kind == SolutionKind::One) ShowChanges(game_.StoreCheckedSolution(count.first));
  ShowMessage(CheckReport(count, rows, cols));
}

}  // namespace vardeko::ui
