#pragma once

#include <cstdint>
#include <vector>

#include "model/board_model.h"
#include "model/cell_grid.h"
#include "solver/rules/solver_host.h"
#include "solver/rules/trial_analysis.h"

namespace vardeko {

// The messages of the two solver commands when the position has no solution.
inline constexpr const char* kNoSolutionMessage = "Решения НЕТ";
inline constexpr const char* kNoSolutionByHypothesisMessage = "Решения НЕТУ!!!";

// Deduces Empty cells of model.Board: three deduction rules, a loop of
// trial by contradiction around them, and a search over two-sided
// hypotheses. Every step repaints through the host, so the window shows
// each intermediate position; the command line passes a host that draws
// nothing.
//
// SolveByDeduction and SolveByHypothesis are the bodies of the window's
// two solver commands: each allocates the scratch grids, works, shows its
// message through the host when the position has no solution, frees the
// grids on every path and clears Solved. The caller repaints afterwards.
class Solver {
 public:
  Solver(BoardModel& model, SolverHost& host) : model_(model), host_(host) {}

  // Commands.
  void SolveByDeduction(int rows, int cols);
  void SolveByHypothesis(int rows, int cols);

  // The loop. Both need the scratch grids (a command, or a ScratchScope).
  void ProbeEmptyCells(int rows, int cols);
  bool RunDeductionLoop(int rows, int cols);

  // The rules. CheckIslandGrowth: no incomplete island is shut in.
  // FillUnreachable: Empty cells no island can reach become Water; false
  // (and nothing changed) when an island is larger than its clue.
  // ExtendSingleExit: true when it turned the single exit of a group into Land.
  bool CheckIslandGrowth(int rows, int cols);
  bool FillUnreachable(int rows, int cols);
  bool ExtendSingleExit(int rows, int cols);

  // Whole-grid copies of Board, ring included, to and from SavedBoard.
  void SaveBoard(int rows, int cols);
  void RestoreBoard(int rows, int cols);

  // Holds the scratch grids for one stretch of work and frees them when it
  // goes out of scope, whatever way that happens.
  class ScratchScope {
   public:
    ScratchScope(Solver& solver, int rows, int cols, bool with_saved_board = false);
    ~ScratchScope();
    ScratchScope(const ScratchScope&) = delete;
    ScratchScope& operator=(const ScratchScope&) = delete;

   private:
    Solver& solver_;
  };

  // Scratch state, meaningful only while a command (or a ScratchScope) runs.
  CellGrid WorkGrid;    // the Board recoded, then group marks of the rules
  CellGrid ReachGrid;   // 1 where some island can reach an Empty cell
  CellGrid SavedBoard;  // the position without the current hypothesis
  std::uint8_t WaterAdded = 0;

 private:
  void AllocateScratch(int rows, int cols, bool with_saved_board);
  void FreeScratch();
  // The rules index Board and the scratch grids alike; a call outside a
  // command or ScratchScope, or for other dimensions, is a caller's fault.
  void RequireScratch(int rows, int cols) const;
  void RequireSavedBoard(int rows, int cols) const;

  // Recodes the Board into WorkGrid; the ring too when asked.
  void RecodeBoard(int rows, int cols, bool with_ring);
  // Marks the group of start with mark (start included) and returns the
  // number of cells marked besides start. The group's cells end up in
  // group_cells_.
  int FloodGroup(int start, Cell mark);
  // Counts the distinct Empty cells next to the group in group_cells_;
  // stops counting at limit. The first one found goes to first_exit.
  int CountExits(int limit, int& first_exit);

  // One pass of trial by contradiction; true when it decided a cell.
  bool ProbePass(int rows, int cols);

  void StoreInterior(int rows, int cols, CellGrid& result) const;

  BoardModel& model_;
  SolverHost& host_;
  TrialAnalysis trials_;

  // Scratch of the floods, sized with the grids.
  std::vector<int> group_cells_;
  std::vector<int> queue_;
  std::vector<std::uint32_t> exit_stamp_;
  std::uint32_t stamp_ = 0;
  std::vector<int> clue_neighbour_;
};

}  // namespace vardeko
