#include "solver/generator/difficulty.h"

#include "model/board_model.h"
#include "solver/solver.h"

namespace vardeko {

namespace {

class SilentHost : public SolverHost {
 public:
  void DrawBoard() override {}
  void ShowMessage(const std::string&) override { failed = true; }
  bool failed = false;
};

bool Finished(const BoardModel& model) {
  for (int r = 1; r <= model.Rows; ++r)
    for (int c = 1; c <= model.Cols; ++c)
      if (model.Board[r][c] == Empty) return false;
  return true;
}

}  // namespace

CommandOutcome RunSolverCommand(const CellGrid& puzzle, int rows, int cols, bool hypotheses) {
  BoardModel model;
  model.Rows = rows;
  model.Cols = cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(puzzle);
  model.RestorePuzzle();
  SilentHost host;
  Solver solver(model, host);
  if (hypotheses) solver.SolveByHypothesis(rows, cols);
  else solver.SolveByDeduction(rows, cols);
  CommandOutcome outcome;
  outcome.reported_no_solution = host.failed;
  if (!host.failed && Finished(model)) {
    model.Solved = 0;
    outcome.solved = model.CheckPosition(rows, cols, model.Board) && model.Solved == 1;
  }
  outcome.board = std::move(model.Board);
  return outcome;
}

std::string DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
  }
  return "";
}

Difficulty ClassifyDifficulty(const CellGrid& puzzle, int rows, int cols) {
  if (RunSolverCommand(puzzle, rows, cols, false).solved) return Difficulty::Easy;
  if (RunSolverCommand(puzzle, rows, cols, true).solved) return Difficulty::Medium;
  return Difficulty::Hard;
}

}  // namespace vardeko
