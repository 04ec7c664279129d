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

SolutionCount TMainForm::CountInBackground(const CellGrid& puzzle) {
  // The search works on its own copy of the puzzle; the window's state is
  // touched again only once it has ended.
  const CellGrid copy = puzzle;
  const int rows = Model.Rows;
  const int cols = Model.Cols;
  std::atomic<bool> cancel{false};
  SolutionCount count;
  BusyWindow busy(*window_);
  platform_.GetBackgroundRunner().RunCancellable("Checking the puzzle...", kCancelBoxDelay, cancel, [&] {
    SearchLimits limits;
    limits.cancel = &cancel;
    count = CountSolutions(copy, rows, cols, limits);
  });
  return count;
}

void TMainForm::CheckPuzzle1Click() {
  const SolutionCount count = CountInBackground(Model.Board);
  if (count.kind == SolutionKind::One) ShowChanges(game_.StoreCheckedSolution(count.first));
  ShowMessage(CheckReport(count, Model.Rows, Model.Cols));
}

}  // namespace vardeko::ui
