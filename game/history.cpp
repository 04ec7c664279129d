/*
 * Keeps each step as a range in one shared list of cell changes. Between BeginStep and EndStep new
 * cells are appended at the tail, and EndStep turns that tail into a step. Steps below done_ are
 * applied and the rest wait for redo, so the dropping methods cut both lists from the end.
 */
#include "game/history.h"

#include <stdexcept>

namespace vardeko::game {

void History::BeginStep() { open_first_ = changes_.size(); }

void History::AddChange(StepGrid grid, int index, Cell before, Cell after) {
  if (before == after) return;
  // Board cell 5 is stored as 10 and Solution cell 5 as 11.
  changes_.push_back({static_cast<std::uint32_t>(index) << 1 | static_cast<std::uint32_t>(grid), before, after});
}

void History::AddGridChanges(StepGrid grid, const CellGrid& before, const CellGrid& after) {
  if (before.size() != after.size()) throw std::logic_error("a step's grids differ in shape");
  for (std::size_t i = 0; i < before.size(); ++i)
    AddChange(grid, static_cast<int>(i), before.data()[i], after.data()[i]);
}

void History::EndStep(int mode, bool had_solution, bool has_solution, bool whole_board) {
  std::size_t count = changes_.size() - open_first_;
  // A step that only flips the solution flag is kept, with a count of 0.
  if (count == 0 && had_solution == has_solution) return;
  // Only a step that is kept drops what could have been redone; its cells
  // were recorded after the redo steps' cells and move down in their place.
  if (done_ < steps_.size()) {
    const std::size_t redo_first = steps_[done_].first;
    // With applied cells 0 to 4, redo cells 5 to 7 and new cells from 8, this erases 5 to 7 and
    // the new step starts at 5.
    changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(redo_first),
                   changes_.begin() + static_cast<std::ptrdiff_t>(open_first_));
    open_first_ = redo_first;
    steps_.resize(done_);
  }
  count = changes_.size() - open_first_;
  Step step;
  step.first = static_cast<std::uint32_t>(open_first_);
  step.count = static_cast<std::uint32_t>(count);
  step.mode = static_cast<std::uint8_t>(mode);
  step.had_solution = had_solution;
  step.has_solution = has_solution;
  step.whole_board = whole_board;
  steps_.push_back(step);
  done_ = steps_.size();
}

void History::Clear() {
  steps_.clear();
  changes_.clear();
  done_ = 0;
  open_first_ = 0;
}

void History::DropRedo() {
  if (done_ == steps_.size()) return;
  changes_.resize(steps_[done_].first);
  steps_.resize(done_);
}

void History::DropUndoStepsOfMode(int mode) {
  // Redo steps go first, so that steps_.back() is the last applied step.
  DropRedo();
  while (!steps_.empty() && steps_.back().mode == mode) {
    changes_.resize(steps_.back().first);
    steps_.pop_back();
  }
  done_ = steps_.size();
}

}  // namespace vardeko::game
