// Trial by contradiction and the deduction loop around the rules.
#include "solver/rules/solver.h"

namespace vardeko {

bool Solver::ProbePass(int rows, int cols) {
  const int stride = cols + 2;
  Cell* board = model_.Board.data();
  bool decided = false;
  trials_.Analyse(rows, cols, model_.Board);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (board[i] != Empty) continue;
      if (trials_.WaterTrialPasses(i)) {
        if (trials_.LandTrialPasses(i)) continue;  // both possible: stays open
        board[i] = Water;
      } else {
        // No Land trial here: a contradiction on both sides shows only in
        // the loop's verdict.
        board[i] = Land;
      }
      decided = true;
      // A failing position fails every trial and keeps failing as cells
      // are added, so only a passing one needs a fresh analysis.
      if (trials_.PositionPasses()) trials_.Analyse(rows, cols, model_.Board);
    }
  }
  return decided;
}

void Solver::ProbeEmptyCells(int rows, int cols) {
  RequireScratch(rows, cols);
  while (ProbePass(rows, cols)) {
  }
}

bool Solver::RunDeductionLoop(int rows, int cols) {
  for (;;) {
    ProbeEmptyCells(rows, cols);
    host_.DrawBoard();
    FillUnreachable(rows, cols);
    host_.DrawBoard();
    const bool extended = ExtendSingleExit(rows, cols);
    if (!extended && !WaterAdded) break;
    host_.DrawBoard();
  }
  host_.DrawBoard();
  return model_.CheckPosition(rows, cols, model_.Board) && CheckIslandGrowth(rows, cols);
}

void Solver::SolveByDeduction(int rows, int cols) {
  {
    ScratchScope scratch(*this, rows, cols);
    if (!RunDeductionLoop(rows, cols)) host_.ShowMessage(kNoSolutionMessage);
  }
  // The trials may have set it; no trial may count as the player's solution.
  model_.Solved = 0;
}

}  // namespace vardeko
