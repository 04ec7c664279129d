#include "solver/solver.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// Keeps the window busy for one command, however the command ends.
class BusyWindow {
 public:
  explicit BusyWindow(MainWindow& window) : window_(window) { window_.SetBusy(true); }
  ~BusyWindow() { window_.SetBusy(false); }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace

void TMainForm::RunSolverCommand(void (Solver::*command)(int rows, int cols)) {
  // The run repaints every step; meanwhile the window takes no other input.
  BusyWindow busy(*window_);
  Solver solver(Model, *this);
  (solver.*command)(Model.Rows, Model.Cols);
  DrawBoard();
  RepaintSpeedButtons();
  Model.Solved = 0;  // the checks during the run may have set it
}

void TMainForm::SolveClick() { RunSolverCommand(&Solver::SolveByDeduction); }

void TMainForm::Solve21Click() { RunSolverCommand(&Solver::SolveByHypothesis); }

}  // namespace vardeko::ui
