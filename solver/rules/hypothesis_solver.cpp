// Two-sided hypotheses: assume Land, then Water, at one Empty cell, run the
// deduction loop on each, and keep what the outcomes force.
#include <algorithm>
#include <stdexcept>

#include "solver/rules/solver.h"

namespace vardeko {

void Solver::SaveBoard(int rows, int cols) {
  RequireSavedBoard(rows, cols);
  const std::size_t cells = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(cols + 2);
  // The ring is copied too, so Board and SavedBoard share one flat layout: a 5 by 7 board copies 7
  // * 9 = 63 cells. The check above must come first, since the copy itself has no bounds test.
  std::copy(model_.Board.data(), model_.Board.data() + cells, SavedBoard.data());
}

void Solver::RestoreBoard(int rows, int cols) {
  RequireSavedBoard(rows, cols);
  const std::size_t cells = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(cols + 2);
  std::copy(SavedBoard.data(), SavedBoard.data() + cells, model_.Board.data());
}

void Solver::RequireSavedBoard(int rows, int cols) const {
  if (SavedBoard.Rows() != rows || SavedBoard.Cols() != cols || model_.Board.Rows() != rows ||
      model_.Board.Cols() != cols)
    throw std::logic_error("the saved board is not allocated for this board");
}

void Solver::StoreInterior(int rows, int cols, CellGrid& result) const {
  // Leaves the ring of result untouched; the comparison in SolveByHypothesis reads interior cells
  // only.
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) result[r][c] = model_.Board[r][c];
}

void Solver::SolveByHypothesis(int rows, int cols) {
  {
    // The inner block ends this scope, and so frees the scratch grids, before Solved is cleared.
    ScratchScope scratch(*this, rows, cols, true);
    CellGrid LandResult(rows, cols);
    CellGrid WaterResult(rows, cols);
    CellGrid& board = model_.Board;

    // Tries value at cell on the saved position; the Board is restored.
    const auto try_hypothesis = [&](int r, int c, Cell value, CellGrid& result) {
      board[r][c] = value;
      const bool passed = RunDeductionLoop(rows, cols);
      // Must precede RestoreBoard, which overwrites the outcome of the trial.
      StoreInterior(rows, cols, result);
      RestoreBoard(rows, cols);
      return passed;
    };

    // Each decided cell ends the scan and starts a new round, so the deduction loop sees it before
    // more hypotheses are tried. A round that decides nothing ends the search.
    for (bool decided = true; decided;) {
      decided = false;
      if (!RunDeductionLoop(rows, cols) && CheckIslandGrowth(rows, cols)) {
        host_.ShowMessage(kNoSolutionByHypothesisMessage);
        break;
      }
      for (int r = 1; r <= rows && !decided; ++r) {
        for (int c = 1; c <= cols && !decided; ++c) {
          if (board[r][c] != Empty) continue;
          // One save serves both trials, because try_hypothesis puts the position back after each.
          SaveBoard(rows, cols);
          // A contradiction under Land forces Water, and the Water trial is then skipped.
          if (!try_hypothesis(r, c, Land, LandResult)) {
            board[r][c] = Water;
            decided = true;
          } else if (!try_hypothesis(r, c, Water, WaterResult)) {
            board[r][c] = Land;
            decided = true;
          } else {
            // Both outcomes possible: what they agree on holds either way.
            for (int rr = 1; rr <= rows; ++rr) {
              for (int cc = 1; cc <= cols; ++cc) {
                const Cell agreed = LandResult[rr][cc];
                // A cell that is Water in both results becomes Water; one that is Land in one and
                // Water in the other stays Empty.
                if (board[rr][cc] != Empty || agreed == Empty || agreed != WaterResult[rr][cc]) continue;
                board[rr][cc] = agreed;
                decided = true;
              }
            }
          }
        }
      }
    }
  }
  model_.Solved = 0;
}

}  // namespace vardeko
