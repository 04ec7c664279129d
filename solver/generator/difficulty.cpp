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

// Whether one solver command, run on the blank board, leaves it complete
// and correct.
template <typename Command>
bool CommandSolves(const CellGrid& puzzle, int rows, int cols, Command command) {
  BoardModel model;
  model.Rows = rows;
  model.Cols = cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(puzzle);
  model.RestorePuzzle();
  SilentHost host;
  Solver solver(model, host);
  command(solver, rows, cols);
  if (host.failed || !Finished(model)) return false;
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
  if (CommandSolves(puzzle, rows, cols, [](Solver& s, int r, int c) { s.SolveByDeduction(r, c); }))
    return Difficulty::Easy;
  if (CommandSolves(puzzle, rows, cols, [](Solver& s, int r, int c) { s.SolveByHypothesis(r, c); }))
    return Difficulty::Medium;
  return Difficulty::Hard;
}

}  // namespace vardeko
