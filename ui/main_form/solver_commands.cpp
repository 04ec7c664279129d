#include "solver/checked_solver_command.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::RunSolverCommand(SolverCommand command) {
  // The run repaints every step; meanwhile the window takes no other input.
  BusyWindow busy(*window_);
  ClearHint();
  ShowChanges(game_.RunSolver(command, *this));
}

void TMainForm::SolveClick() { RunSolverCommand(SolverCommand::Deduction); }

void TMainForm::Solve21Click() { RunSolverCommand(SolverCommand::Hypothesis); }

}  // namespace vardeko::ui
