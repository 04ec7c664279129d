#include "game/history.h"

#include <stdexcept>

namespace vardeko::game {

namespace {

// What a step holds beside its entry and its cell changes.
std::size_t PackedBytes(const Step& step) {
  const std::size_t names =
      step.file_name ? sizeof(FileNameChange) + step.file_name->before.capacity() + step.file_name->after.capacity() : 0;
  return step.board_before.MemoryBytes() + step.board_after_marks.MemoryBytes() + names;
}

}  // namespace

void History::BeginStep() {
  open_first_ = changes_.size();
  open_packed_ = Step{};
  open_packed_changes_ = 0;
}

void History::AddChange(StepGrid grid, int index, Cell before, Cell after) {
  if (before == after) return;
  changes_.push_back({static_cast<std::uint32_t>(index) << 2 | static_cast<std::uint32_t>(grid), before, after});
}

void History::AddGridChanges(StepGrid grid, const CellGrid& before, const CellGrid& after) {
  if (before.size() != after.size()) throw std::logic_error("a step's grids differ in shape");
  for (std::size_t i = 0; i < before.size(); ++i)
    AddChange(grid, static_cast<int>(i), before.data()[i], after.data()[i]);
}

void History::AddBoardChanges(const CellGrid& before, const CellGrid& after, BoardAfter source) {
  if (before.size() != after.size()) throw std::logic_error("a step's grids differ in shape");
  const std::size_t cells = before.size();
  std::size_t changed = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell was = before.data()[i], now = after.data()[i];
    if (was == now) continue;
    ++changed;
    // A clue or a Border cell that changes is kept cell by cell.
    if (!PackedMarks::IsMark(was) || !PackedMarks::IsMark(now)) return AddGridChanges(StepGrid::Board, before, after);
  }
  // Single cells cost less as changes than a packed board.
  if (changed * sizeof(CellChange) <= cells / 4) return AddGridChanges(StepGrid::Board, before, after);
  Step& packed = open_packed_;
  packed.packed = true;
  packed.packed_cells = static_cast<std::uint32_t>(cells);
  packed.board_after = source;
  packed.board_before = PackedMarks(cells);
  if (source == BoardAfter::Recorded) packed.board_after_marks = PackedMarks(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell was = before.data()[i], now = after.data()[i];
    const bool kept = was == now && !PackedMarks::IsMark(was);
    packed.board_before.Set(i, kept ? PackedMarks::Kept : PackedMarks::CodeOf(was));
    if (source == BoardAfter::Recorded)
      packed.board_after_marks.Set(i, kept ? PackedMarks::Kept : PackedMarks::CodeOf(now));
  }
  open_packed_changes_ = changed;
}

std::vector<CellChange> History::Changes(const Step& step, const CellGrid& solution, const CellGrid& puzzle) const {
  std::vector<CellChange> changes(changes_.begin() + step.first, changes_.begin() + step.first + step.count);
  if (!step.packed) return changes;
  const CellGrid* source = step.board_after == BoardAfter::Solution ? &solution
                           : step.board_after == BoardAfter::Puzzle ? &puzzle
                                                                    : nullptr;
  if (source && source->size() != step.packed_cells) throw std::logic_error("a step's grids differ in shape");
  for (std::size_t i = 0; i < step.packed_cells; ++i) {
    const std::uint8_t code = step.board_before.Code(i);
    if (code == PackedMarks::Kept) continue;
    const Cell before = PackedMarks::MarkOf(code);
    const Cell after = source ? source->data()[i] : PackedMarks::MarkOf(step.board_after_marks.Code(i));
    if (before != after) changes.push_back({static_cast<std::uint32_t>(i) << 2, before, after});
  }
  return changes;
}

void History::AddFileNameChange(const std::string& before, const std::string& after) {
  if (before != after) open_packed_.file_name = std::make_unique<FileNameChange>(FileNameChange{before, after});
}

void History::EndStep(int mode, bool had_solution, bool has_solution, bool whole_board) {
  if (changes_.size() == open_first_ && open_packed_changes_ == 0 && had_solution == has_solution &&
      !open_packed_.file_name)
    return;
  KeepStep(mode, mode, had_solution, has_solution, whole_board);
}

void History::EndModeSwitch(int mode_before, int mode_after, bool had_solution, bool has_solution) {
  KeepStep(mode_before, mode_after, had_solution, has_solution, false);
}

void History::KeepStep(int mode_before, int mode_after, bool had_solution, bool has_solution, bool whole_board) {
  // Only a step that is kept drops what could have been redone; its cells
  // were recorded after the redo steps' cells and move down in their place.
  if (done_ < steps_.size()) {
    const std::size_t redo_first = steps_[done_].first;
    changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(redo_first),
                   changes_.begin() + static_cast<std::ptrdiff_t>(open_first_));
    open_first_ = redo_first;
    TruncateSteps(done_);
  }
  const std::size_t count = changes_.size() - open_first_;
  Step step = std::move(open_packed_);
  open_packed_ = Step{};
  open_packed_changes_ = 0;
  step.serial = next_serial_++;
  step.first = static_cast<std::uint32_t>(open_first_);
  step.count = static_cast<std::uint32_t>(count);
  step.mode_before = static_cast<std::uint8_t>(mode_before);
  step.mode_after = static_cast<std::uint8_t>(mode_after);
  step.had_solution = had_solution;
  step.has_solution = has_solution;
  step.whole_board = whole_board;
  packed_bytes_ += PackedBytes(step);
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  if (MemoryBytes() > budget_) ForgetOldestSteps();
}

bool History::ReopenTopStep(std::uint32_t serial, bool& had_solution) {
  if (steps_.empty() || done_ != steps_.size() || steps_.back().serial != serial) return false;
  Step& top = steps_.back();
  if (top.packed || top.file_name || top.mode_before != top.mode_after) return false;
  had_solution = top.had_solution;
  open_first_ = top.first;
  open_packed_ = Step{};
  open_packed_changes_ = 0;
  steps_.pop_back();
  done_ = steps_.size();
  return true;
}

std::size_t History::MemoryBytes() const {
  return steps_.capacity() * sizeof(Step) + changes_.capacity() * sizeof(CellChange) + packed_bytes_;
}

void History::SetMemoryBudget(std::size_t bytes) {
  budget_ = bytes;
  if (MemoryBytes() > budget_) ForgetOldestSteps();
}

void History::ForgetOldestSteps() {
  // Down to three quarters of the budget, so that the next steps do not
  // each pay for moving the whole history.
  const std::size_t target = budget_ / 4 * 3;
  std::size_t bytes = steps_.size() * sizeof(Step) + changes_.size() * sizeof(CellChange) + packed_bytes_;
  std::size_t drop = 0;
  while (drop + 1 < done_ && bytes > target) {
    const Step& step = steps_[drop];
    bytes -= sizeof(Step) + step.count * sizeof(CellChange) + PackedBytes(step);
    packed_bytes_ -= PackedBytes(step);
    ++drop;
  }
  if (drop == 0) return;
  const std::uint32_t first_kept = steps_[drop].first;
  changes_.erase(changes_.begin(), changes_.begin() + first_kept);
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  for (Step& step : steps_) step.first -= first_kept;
  done_ -= drop;
  changes_.shrink_to_fit();
  steps_.shrink_to_fit();
}

void History::TruncateSteps(std::size_t keep) {
  for (std::size_t i = keep; i < steps_.size(); ++i) packed_bytes_ -= PackedBytes(steps_[i]);
  steps_.resize(keep);
}

void History::Clear() {
  steps_.clear();
  changes_.clear();
  packed_bytes_ = 0;
  done_ = 0;
  open_first_ = 0;
  open_packed_ = Step{};
  open_packed_changes_ = 0;
}


}  // namespace vardeko::game
