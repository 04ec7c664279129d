#pragma once

#include <cstdint>

#include "model/board_model.h"
#include "solver/rules/solver_host.h"

namespace vardeko::testing {

// A word-for-word rendering of the solver's algorithms with repeated
// whole-board row-major sweeps, kept slow and plain on purpose so the real
// solver can be compared with it cell for cell and repaint for repaint.
class ReferenceSolver {
 public:
  ReferenceSolver(BoardModel& model, SolverHost& host) : model_(model), host_(host) {}

  void Allocate(int rows, int cols);

  bool CheckIslandGrowth(int rows, int cols);
  bool FillUnreachable(int rows, int cols);
  bool ExtendSingleExit(int rows, int cols);
  void ProbeEmptyCells(int rows, int cols);
  bool RunDeductionLoop(int rows, int cols);
  void SolveByDeduction(int rows, int cols);
  void SolveByHypothesis(int rows, int cols);

  std::uint8_t WaterAdded = 0;

 private:
  void RecodeWhole(int rows, int cols);
  void RecodeInterior(int rows, int cols);
  bool HasNeighbour(int r, int c, Cell code) const;
  // Sweeps until nothing changes; returns the number of -1 cells marked.
  // With stop_below_zero, gives up (returning -1) once counter < 0 after a
  // complete sweep.
  int Flood(int rows, int cols, int r0, int c0, Cell mark, int counter, bool stop_below_zero,
            bool& stopped);
  int CountExits(int rows, int cols, Cell mark) const;
  // The one exit of the group when there is exactly one.
  bool SingleExit(int rows, int cols, Cell mark, int& er, int& ec) const;
  bool TrialPasses(int rows, int cols);

  BoardModel& model_;
  SolverHost& host_;
  CellGrid work_;
  CellGrid reach_;
  CellGrid saved_;
};

}  // namespace vardeko::testing
