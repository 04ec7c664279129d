#include "solver/checked_solver_command.h"

#include <optional>
#include <string>

#include "solver/exact/solution_count.h"
#include "solver/rules/solver.h"

namespace vardeko {

namespace {

// Passes repaints on and holds the command's message back until the
// result has been checked.
class HeldMessageHost : public SolverHost {
 public:
  explicit HeldMessageHost(SolverHost& host) : host_(host) {}
  void DrawBoard() override { host_.DrawBoard(); }
  void ShowMessage(const std::string& text) override { message = text; }

  std::optional<std::string> message;

 private:
  SolverHost& host_;
};

// Whether every mark of the position agrees with the solution.
bool MarksAgree(const CellGrid& position, const CellGrid& solution, int rows, int cols) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const Cell mark = position[r][c];
      if ((mark == Land || mark == Water) && mark != solution[r][c]) return false;
    }
  return true;
}

bool IsFilled(const CellGrid& board, int rows, int cols) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (board[r][c] == Empty) return false;
  return true;
}

}  // namespace

bool RunCheckedSolverCommand(SolverCommand command, BoardModel& model, SolverHost& host,
                             std::chrono::milliseconds proof_limit) {
  const int rows = model.Rows;
  const int cols = model.Cols;
  const CellGrid start = model.Board;

  HeldMessageHost held(host);
  Solver solver(model, held);
  if (command == SolverCommand::Deduction) solver.SolveByDeduction(rows, cols);
  else solver.SolveByHypothesis(rows, cols);

  // A claim that the position is lost: the message, or a filled board that
  // breaks a rule (a filled board that passes is a solution).
  const bool filled = IsFilled(model.Board, rows, cols);
  const bool claims_no_solution =
      held.message.has_value() || (filled && !(model.CheckPosition(rows, cols, model.Board) && model.Solved));
  model.Solved = 0;

  SearchLimits limits;
  limits.time_limit = proof_limit;
  const SolutionCount count = CountSolutions(start, rows, cols, limits);
  bool wrong = false;
  switch (count.kind) {
    case SolutionKind::None: break;
    case SolutionKind::One:
      // The position has a solution exactly when its marks agree with the
      // puzzle's one solution; a result must then agree with it too.
      wrong = MarksAgree(start, count.first, rows, cols) &&
              (claims_no_solution || !MarksAgree(model.Board, count.first, rows, cols));
      break;
    case SolutionKind::Several:
    case SolutionKind::Unknown:
      // Only a position that surely has no solution may be called lost; two
      // solutions of the puzzle cannot show that for a marked one.
      wrong = claims_no_solution;
      break;
  }
  if (!wrong) {
    if (held.message) host.ShowMessage(*held.message);
    return false;
  }
  model.Board.CopyFrom(start);
  host.DrawBoard();
  host.ShowMessage(kCouldNotFinishMessage);
  return true;
}

}  // namespace vardeko
