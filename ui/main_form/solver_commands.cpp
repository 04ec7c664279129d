#include "solver/solver.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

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
