#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/packed_marks.h"
#include "model/cell_grid.h"

namespace vardeko::game {

// Which grid a recorded cell lies in.
enum class StepGrid : std::uint8_t { Board = 0, Solution = 1, Puzzle = 2 };

// One cell a step changed. Twelve bytes: the grid shares a word with the
// flat index.
struct CellChange {
  std::uint32_t where;  // flat index << 2 | grid
  Cell before;
  Cell after;

  int Index() const { return static_cast<int>(where >> 2); }
  StepGrid Grid() const { return static_cast<StepGrid>(where & 3); }
};

// The file name on either side of a step that changed it (a mode switch).
struct FileNameChange {
  std::string before;
  std::string after;
};

// What the board holds after a whole-board step that moves only marks.
// A restart and a shown solution need not keep it: it is the puzzle or the
// solution, which no step in play can change behind their back.
enum class BoardAfter : std::uint8_t { Recorded, Solution, Puzzle };

// One undoable change to the position: the cells it changed and the
// solution state on either side of it.
struct Step {
  std::uint32_t serial = 0;  // tells apart steps that took the same place in turn
  std::uint32_t first = 0;   // its cells in the history's one list of changes
  std::uint32_t count = 0;
  std::uint8_t mode_before = 0;  // the mode it was made in
  std::uint8_t mode_after = 0;   // the mode it left: another one for a mode switch
  std::uint8_t had_solution = 0;
  std::uint8_t has_solution = 0;
  std::uint8_t whole_board = 0;  // made by a command that repaints the whole board
  // A whole-board step that moved only marks keeps the board packed here
  // instead of in the list of changes.
  bool packed = false;
  std::uint32_t packed_cells = 0;
  BoardAfter board_after = BoardAfter::Recorded;
  PackedMarks board_before;
  PackedMarks board_after_marks;  // only when board_after is Recorded
  std::unique_ptr<FileNameChange> file_name;  // only when the step changed it
};

// The undo and redo history. It stores what changed, not whole boards, in
// one list for all steps, so a long game of single marks stays small; it
// keeps within a memory budget by forgetting its oldest steps.
class History {
 public:
  static constexpr std::size_t DefaultMemoryBudget = std::size_t{64} << 20;

  // A step is recorded between these two calls; a step that is kept drops
  // the steps that could have been redone.
  void BeginStep();
  void AddChange(StepGrid grid, int index, Cell before, Cell after);
  // Every cell that differs between two grids of the same shape.
  void AddGridChanges(StepGrid grid, const CellGrid& before, const CellGrid& after);
  // The board's change in a whole-board step, packed when it moves only
  // marks. With BoardAfter::Solution or Puzzle, `after` is that grid.
  void AddBoardChanges(const CellGrid& before, const CellGrid& after, BoardAfter source);
  // The file name changed in the step being recorded.
  void AddFileNameChange(const std::string& before, const std::string& after);
  // A step that changed nothing is not kept.
  void EndStep(int mode, bool had_solution, bool has_solution, bool whole_board = false);
  // A step that switched the mode.
  void EndModeSwitch(int mode_before, int mode_after, bool had_solution, bool has_solution);
  // The newest step, while it is the last one done and has this serial,
  // is recorded on: its changes stay, new ones join them, and EndStep
  // keeps them as one step again. False, and nothing open, otherwise.
  bool ReopenTopStep(std::uint32_t serial, bool& had_solution);
  // The serial of the newest step, 0 when there is none.
  std::uint32_t TopSerial() const { return steps_.empty() ? 0 : steps_.back().serial; }

  void Clear();
  void SetMemoryBudget(std::size_t bytes);

  const Step* NextUndo() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
  const Step* NextRedo() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
  void StepBack() { --done_; }
  void StepForward() { ++done_; }

  // Every cell the step changes, packed boards unpacked: a board after
  // taken from the solution or the puzzle is read from those grids.
  std::vector<CellChange> Changes(const Step& step, const CellGrid& solution, const CellGrid& puzzle) const;
  std::size_t StepCount() const { return steps_.size(); }
  // What the history holds in memory.
  std::size_t MemoryBytes() const;

 private:
  void KeepStep(int mode_before, int mode_after, bool had_solution, bool has_solution, bool whole_board);
  // Removes the steps from `keep` on, with their changes.
  void TruncateSteps(std::size_t keep);
  void ForgetOldestSteps();

  std::vector<Step> steps_;
  std::vector<CellChange> changes_;
  std::size_t packed_bytes_ = 0;   // the packed boards of all steps
  std::size_t done_ = 0;           // steps applied; the rest can be redone
  std::size_t open_first_ = 0;     // first change of the step being recorded
  Step open_packed_;               // the packed board of the step being recorded
  std::size_t open_packed_changes_ = 0;
  std::size_t budget_ = DefaultMemoryBudget;
  std::uint32_t next_serial_ = 1;
};

}  // namespace vardeko::game
