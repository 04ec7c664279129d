// Undo and redo: a step is taken back or done again only in the mode it
// left or was made in, and only while the board still shows its outcome.
#include "game/game.h"

namespace vardeko::game {

namespace {

CellGrid& GridOf(BoardModel& model, StepGrid grid) {
  switch (grid) {
    case StepGrid::Board: break;
    case StepGrid::Solution: return model.SolutionGrid;
    case StepGrid::Puzzle: return model.PuzzleGrid;
  }
  return model.Board;
}

const CellGrid& GridOf(const BoardModel& model, StepGrid grid) {
  return GridOf(const_cast<BoardModel&>(model), grid);
}

}  // namespace

bool Game::StepStands(const Step& step, bool undo) const {
  if ((undo ? step.mode_after : step.mode_before) != state_.Mode) return false;
  // The stored solution too must be the one the step left or found, so a
  // step never brings back a solution over a puzzle it does not belong to.
  if (state_.HasSolution != (undo ? step.has_solution : step.had_solution)) return false;
  if (step.file_name && state_.FileName != (undo ? step.file_name->after : step.file_name->before)) return false;
  for (const CellChange& change : history_.Changes(step, state_.Model.SolutionGrid, state_.Model.PuzzleGrid)) {
    const CellGrid& grid = GridOf(state_.Model, change.Grid());
    const auto index = static_cast<std::size_t>(change.Index());
    if (index >= grid.size() || grid.data()[index] != (undo ? change.after : change.before)) return false;
  }
  return true;
}

bool Game::CanUndo() const {
  const Step* step = history_.NextUndo();
  return step && StepStands(*step, true);
}

bool Game::CanRedo() const {
  const Step* step = history_.NextRedo();
  return step && StepStands(*step, false);
}

Changes Game::ApplyStep(const Step& step, bool undo) {
  int board_cells = 0;
  int last_index = 0;
  Cell left_behind = Empty;
  // Unpacked before any cell is set: a shown solution's board is read from
  // the solution grid as it stands.
  for (const CellChange& change : history_.Changes(step, state_.Model.SolutionGrid, state_.Model.PuzzleGrid)) {
    const Cell value = undo ? change.before : change.after;
    if (change.Grid() == StepGrid::Board) {
      ++board_cells;
      last_index = change.Index();
      left_behind = undo ? change.after : change.before;
    }
    GridOf(state_.Model, change.Grid()).data()[change.Index()] = value;
  }
  state_.HasSolution = undo ? step.had_solution : step.has_solution;
  state_.Mode = undo ? step.mode_before : step.mode_after;
  if (step.file_name) state_.FileName = undo ? step.file_name->before : step.file_name->after;
  Changes changes;
  if (step.mode_before != step.mode_after) {
    // A mode switch taken back or done again: everything may look different.
    UpdateIslandStatus();
    UpdateClock();
    changes.paint = Changes::Paint::Board;
    changes.caption = true;
    changes.mode = true;
    return changes;
  }
  if (board_cells == 0) return {};
  UpdateIslandStatus();

  if (step.whole_board || board_cells > 1) {
    changes.paint = Changes::Paint::Board;
    return changes;
  }
  // One cell: repainted as the press that makes the same change would be.
  const int stride = state_.Model.Board.Stride();
  changes.row = last_index / stride;
  changes.col = last_index % stride;
  const Cell now = state_.Model.Board.data()[last_index];
  if (state_.Mode == EditMode) changes.paint = Changes::Paint::Cell;
  else if (now == Land) changes.paint = Changes::Paint::Island;
  else if (left_behind == Land) changes.paint = Changes::Paint::ClearedLand;
  else changes.paint = Changes::Paint::Cell;
  return changes;
}

Changes Game::Undo() {
  EndDrag();  // what the drag marked is being taken back
  if (!CanUndo()) return {};
  const Step& step = *history_.NextUndo();
  history_.StepBack();
  return ApplyStep(step, true);
}

Changes Game::Redo() {
  EndDrag();
  if (!CanRedo()) return {};
  const Step& step = *history_.NextRedo();
  history_.StepForward();
  return ApplyStep(step, false);
}

}  // namespace vardeko::game
