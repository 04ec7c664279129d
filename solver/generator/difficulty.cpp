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

// Whether one solver command, run on the puzzle's blank board, leaves it
// complete and correct (a complete position is what sets Solved).
bool CommandSolves(const CellGrid& puzzle, int rows, int cols, void (Solver::*command)(int, int)) {
  BoardModel model;
  model.Rows = rows;
  model.Cols = cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(puzzle);
  model.RestorePuzzle();
  SilentHost host;
  Solver solver(model, host);
  (solver.*command)(rows, cols);
  if (host.failed) return false;
  model.Solved = 0;
  return model.CheckPosition(rows, cols, model.Board) && model.Solved == 1;
}

}  // namespace

std::string DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
  }
  return "";
}

Difficulty ClassifyDifficulty(const CellGrid& puzzle, int rows, int cols) {
  if (CommandSolves(puzzle, rows, cols, &Solver::SolveByDeduction)) return Difficulty::Easy;
  if (CommandSolves(puzzle, rows, cols, &Solver::SolveByHypothesis)) return Difficulty::Medium;
  return Difficulty::Hard;
}

}  // namespace vardeko
