#include "solver/solver.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

// The solver commands are published but offered by no menu, button or key.
void TMainForm::SolveClick() {
  Solver solver(Model, *this);
  solver.SolveByDeduction(Model.Rows, Model.Cols);
  DrawBoard();
  RepaintSpeedButtons();
  Model.Solved = 0;  // the checks during the run may have set it
}

void TMainForm::Solve21Click() {
  Solver solver(Model, *this);
  solver.SolveByHypothesis(Model.Rows, Model.Cols);
  DrawBoard();
  RepaintSpeedButtons();
  Model.Solved = 0;
}

}  // namespace vardeko::ui
