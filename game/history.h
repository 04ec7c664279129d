#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko::game {

// Which grid a recorded cell lies in.
enum class StepGrid : std::uint8_t { Board = 0, Solution = 1 };

// One cell a step changed. Twelve bytes: the grid shares a word with the
// flat index.
struct CellChange {
  std::uint32_t where;  // flat index << 1 | grid
  Cell before;
  Cell after;

  int Index() const { return static_cast<int>(where >> 1); }
  StepGrid Grid() const { return static_cast<StepGrid>(where & 1); }
};

// One undoable change to the position: the cells it changed and the
// solution state on either side of it.
struct Step {
  std::uint32_t first = 0;  // its cells in the history's one list of changes
  std::uint32_t count = 0;
  std::uint8_t mode = 0;    // the mode it was made in
  std::uint8_t had_solution = 0;
  std::uint8_t has_solution = 0;
  std::uint8_t whole_board = 0;  // made by a command that repaints the whole board
};

// The undo and redo history. It stores what changed, not whole boards, in
// one list for all steps, so a long game of single marks stays small.
class History {
 public:
  // A step is recorded between these two calls; a step that is kept drops
  // the steps that could have been redone.
  void BeginStep();
  void AddChange(StepGrid grid, int index, Cell before, Cell after);
  // Every cell that differs between two grids of the same shape.
  void AddGridChanges(StepGrid grid, const CellGrid& before, const CellGrid& after);
  // A step that changed nothing is not kept.
  void EndStep(int mode, bool had_solution, bool has_solution, bool whole_board = false);

  void Clear();

  const Step* NextUndo() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
  const Step* NextRedo() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
  void StepBack() { --done_; }
  void StepForward() { ++done_; }
  // Drops what could be redone (a change made outside the history).
  void DropRedo();
  // Drops the steps at the top of the undo list made in the given mode.
  void DropUndoStepsOfMode(int mode);

  std::span<const CellChange> Changes(const Step& step) const {
    return {changes_.data() + step.first, step.count};
  }
  std::size_t StepCount() const { return steps_.size(); }
  // What the history holds in memory, for the benchmarks.
  std::size_t MemoryBytes() const {
    return steps_.capacity() * sizeof(Step) + changes_.capacity() * sizeof(CellChange);
  }

 private:
  std::vector<Step> steps_;
  std::vector<CellChange> changes_;
  std::size_t done_ = 0;           // steps applied; the rest can be redone
  std::size_t open_first_ = 0;     // first change of the step being recorded
};

}  // namespace vardeko::game
