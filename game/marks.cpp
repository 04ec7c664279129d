// Marks and edits: a press in Play mode, the drag that follows it, a mark a
// hint places, and a press in Edit mode.
#include <algorithm>

#include "game/game.h"

namespace vardeko::game {

Changes Game::Press(game::Press button, Modifiers modifiers, int row, int col) {
  EndDrag();
  if (state_.Mode == EditMode) return EditPress(button, modifiers, row, col);
  const Cell before = state_.Model.Board[row][col];
  const Changes changes = PlayPress(button, row, col);
  if (button == game::Press::Middle || IsClue(before) || before == Border) return changes;
  // The press starts a drag that does to every cell what it did here.
  drag_.active = true;
  drag_.last_index = state_.Model.Board.Index(row, col);
  if (before == Empty) {
    drag_.mark = button == game::Press::Left ? Land : Water;
  } else {
    drag_.mark = Empty;
    drag_.clears = before;
  }
  if (changes.refusal.empty() && !changes.solved) {
    drag_.has_step = true;
    drag_.step_serial = history_.TopSerial();
  }
  if (changes.solved) EndDrag();
  return changes;
}

Changes Game::DragOver(int row, int col) {
  BoardModel& model = state_.Model;
  if (!drag_.active || state_.Mode != PlayMode || row < 1 || col < 1 || row > model.Rows || col > model.Cols)
    return {};
  const int index = model.Board.Index(row, col);
  if (index == drag_.last_index) return {};
  drag_.last_index = index;
  const Cell before = model.Board[row][col];
  model.Solved = 0;
  if (drag_.mark == Empty) {
    if (before != drag_.clears) return {};
    model.Board[row][col] = Empty;
    if (before == Land) UpdateIslandStatus();
  } else {
    if (before != Empty || !TryMark(row, col, drag_.mark)) return {};
  }
  Changes changes = MarkPaint(row, col, before);
  changes.solved = model.Solved != 0;
  RecordMark(index, before);
  drag_.has_step = true;
  drag_.step_serial = history_.TopSerial();
  if (changes.solved) EndDrag();
  return changes;
}

bool Game::TryMark(int row, int col, Cell mark) {
  BoardModel& model = state_.Model;
  model.Board[row][col] = mark;
  if (!model.CheckPosition(model.Rows, model.Cols, model.Board)) {
    model.Board[row][col] = Empty;
    return false;
  }
  if (mark == Land) UpdateIslandStatus();
  return true;
}

Changes Game::MarkPaint(int row, int col, Cell before) const {
  const Cell now = state_.Model.Board[row][col];
  if (now == Land) return Changes::Of(Changes::Paint::Island, row, col);
  if (before == Land) return Changes::Of(Changes::Paint::ClearedLand, row, col);
  return Changes::Of(Changes::Paint::Cell, row, col);
}

Changes Game::PlayPress(game::Press button, int row, int col) {
  if (button == game::Press::Middle) return {};
  state_.Model.Solved = 0;  // set again below only by this press's check
  const int index = state_.Model.Board.Index(row, col);
  const Cell before = state_.Model.Board[row][col];
  if (before == Land) {
    state_.Model.Board[row][col] = Empty;
    UpdateIslandStatus();
  } else if (before == Water) {
    state_.Model.Board[row][col] = Empty;
  } else if (before == Empty) {
    if (!TryMark(row, col, button == game::Press::Left ? Land : Water)) {
      Changes refused;
      refused.row = row;
      refused.col = col;
      state_.Model.Board[row][col] = button == game::Press::Left ? Land : Water;
      refused.refusal = WhyRefused(row, col);
      state_.Model.Board[row][col] = Empty;  // nothing changes but the word
      return refused;
    }
  } else {
    return {};  // Border and clue cells do not change in Play mode
  }
  Changes changes = MarkPaint(row, col, before);
  changes.solved = state_.Model.Solved != 0;
  RecordMark(index, before);
  return changes;
}

Changes Game::EditPress(game::Press button, Modifiers modifiers, int row, int col) {
  Cell& cell = state_.Model.Board[row][col];
  const Cell before = cell;
  const bool had_solution = state_.HasSolution;
  if (modifiers.ctrl && button != game::Press::Middle) {
    cell = cell == Border ? Empty : Border;
  } else {
    const CellGrid& board = state_.Model.Board;
    if (IsClue(board[row + 1][col]) || IsClue(board[row - 1][col]) || IsClue(board[row][col + 1]) ||
        IsClue(board[row][col - 1]))
      return {};  // no number is ever placed next to a clue
    if (button == game::Press::Middle) return {};
    const int step = (modifiers.shift ? 10 : 1) * (button == game::Press::Left ? 1 : -1);
    cell = std::clamp(cell + step, 0, MaxClue);
  }
  if (cell == before) return {};
  state_.Model.ComputeIslandStatus(state_.Model.Rows, state_.Model.Cols, state_.Model.Board, state_.Model.StatusGrid);
  history_.BeginStep();
  history_.AddChange(StepGrid::Board, state_.Model.Board.Index(row, col), before, cell);
  // A solution found by Check Puzzle belongs to the puzzle as it was; the
  // step keeps it, so undo brings back that puzzle with its own solution.
  if (state_.HasSolution) {
    const CellGrid solution = state_.Model.SolutionGrid;
    ForgetSolution();
    history_.AddGridChanges(StepGrid::Solution, solution, state_.Model.SolutionGrid);
  }
  history_.EndStep(state_.Mode, had_solution, state_.HasSolution);
  return Changes::Of(Changes::Paint::Cell, row, col);
}

Changes Game::PlaceMark(int row, int col, bool land) {
  EndDrag();
  Cell& cell = state_.Model.Board[row][col];
  const Cell before = cell;
  if (state_.Mode != PlayMode || IsClue(before) || before == Border) return {};
  cell = land ? Land : Water;
  if (cell == before) return {};
  // A complete, correct board counts as solved, as after a press.
  state_.Model.Solved = 0;
  state_.Model.CheckPosition(state_.Model.Rows, state_.Model.Cols, state_.Model.Board);
  UpdateIslandStatus();
  Changes changes = MarkPaint(row, col, before);
  changes.solved = state_.Model.Solved != 0;
  RecordMark(state_.Model.Board.Index(row, col), before);
  return changes;
}

}  // namespace vardeko::game
