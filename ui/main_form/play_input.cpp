#include <algorithm>

#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 5;

game::Press ToPress(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return game::Press::Left;
    case MouseButton::Right: return game::Press::Right;
    case MouseButton::Middle: break;
  }
  return game::Press::Middle;
}

}  // namespace

void TMainForm::FormMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  Say("");
  ClearHint();
  HideCursor();
  const int s = 20 * CellScale;
  const int dx = x - BoardLeft;
  const int dy = y - BoardTop;
  if (s <= 0 || dx < 0 || dy < 0 || dy > Model.Rows * s - 1 || dx > Model.Cols * s - 1) return;
  PressCell(button, shift, dy / s + 1, dx / s + 1);
}

void TMainForm::FormMouseDrag(int x, int y) {
  const int s = 20 * CellScale;
  const int dx = x - BoardLeft;
  const int dy = y - BoardTop;
  if (s <= 0 || dx < 0 || dy < 0 || dy > Model.Rows * s - 1 || dx > Model.Cols * s - 1) return;
  const game::Changes changes = game_.DragOver(dy / s + 1, dx / s + 1);
  if (changes.paint == game::Changes::Paint::None) return;
  ShowChanges(changes);
  if (changes.solved) OnPuzzleSolved();
}

void TMainForm::PressCell(MouseButton button, ShiftState shift, int row, int col) {
  const game::Changes changes = game_.Press(ToPress(button), {shift.shift, shift.ctrl}, row, col);
  ShowChanges(changes);
  if (!changes.refusal.empty()) ShowRefusal(changes);
  if (changes.solved) OnPuzzleSolved();
}

void TMainForm::ShowRefusal(const game::Changes& refused) {
  // Said until the next press or key; the cell flashes for a moment, so
  // the player sees which press it was.
  SayBy(refused.refusal, refused.row, refused.col);
  const int flash = ++refusal_flashes_;
  const int earlier_row = refused_row_, earlier_col = refused_col_;
  refused_row_ = refused.row;
  refused_col_ = refused.col;
  if (earlier_row > 0 && earlier_row <= Model.Rows && earlier_col <= Model.Cols) DrawCell(earlier_row, earlier_col);
  DrawCell(refused_row_, refused_col_);
  window_->GetCanvas().Flush();
  window_->RunLater(kRefusalFlashMilliseconds, [this, flash] {
    if (flash != refusal_flashes_) return;  // a later refusal flashes now
    const int row = refused_row_, col = refused_col_;
    refused_row_ = 0;
    if (row <= Model.Rows && col <= Model.Cols) DrawCell(row, col);
    window_->GetCanvas().Flush();
  });
}

void TMainForm::FormKeyDown(int key, KeyModifiers modifiers) {
  Say("");
  if (key == vk::H && game_.Can(game::Command::Hint) && !modifiers.ctrl && !modifiers.alt) {
    Hint1Click();
    return;
  }
  ClearHint();
  if (key == vk::F1) {
    ShowHelp();
    return;
  }
  if (CursorKey(key, modifiers)) return;
  // The Ctrl keys come first; the keys of the table below ignore modifiers.
  if (modifiers.ctrl && !modifiers.alt) {
    switch (key) {
      case vk::Z: modifiers.shift ? Redo1Click() : Undo1Click(); return;
      case vk::Y: Redo1Click(); return;
      case vk::O: Open1Click(); return;
      case vk::Q: Exit1Click(); return;
      default: break;
    }
  }
  if (key == vk::Add || key == vk::OemPlus) {
    if (CellScale >= kMaxScale) return;
    Zoom(CellScale + 1);
  } else if (key == vk::Subtract || key == vk::OemMinus) {
    if (CellScale <= kMinScale) return;
    Zoom(CellScale - 1);
  } else if ((key == vk::F2 || key == vk::Enter) && game_.Can(game::Command::Restart)) {
    ShowChanges(game_.Restart());
  } else if (key == vk::N && Mode == PlayMode) {
    NextPuzzle1Click();
  } else if (key == vk::S && game_.Can(game::Command::ShowSolution)) {
    ShowChanges(game_.ShowSolution());
  } else if ((key == vk::Enter && Mode == EditMode) || (key == vk::E && Mode == PlayMode)) {
    Edit1Click();
    RepaintSpeedButtons();
  }
}

void TMainForm::FormZoomWheel(int steps, int x, int y) {
  const int s = 20 * CellScale;
  const int col = (x - BoardLeft) / s + 1;
  const int row = (y - BoardTop) / s + 1;
  // Division truncates toward zero, so a point just left of or above the board would also give
  // column or row 1; hence the separate tests against BoardLeft and BoardTop.
  const bool on_board = x >= BoardLeft && y >= BoardTop && row <= Model.Rows && col <= Model.Cols;
  const int scale = std::clamp(CellScale + steps, kMinScale, kMaxScale);
  if (scale == CellScale) return;
  Zoom(scale);
  if (!on_board) return;
  // Computed afresh because Zoom has changed CellScale; s still holds the old cell size.
  const int size = 20 * CellScale;
  window_->EnsureVisible(BoardLeft + (col - 1) * size, BoardTop + (row - 1) * size, size, size);
}

void TMainForm::Zoom(int new_scale) {
  CellScale = new_scale;
  Settings.ReplaceSizeLine(CellScale);
  FitWindow();
  DrawBoard();
  RepaintSpeedButtons();
  if (cursor_shown_) ShowCellInView(cursor_row_, cursor_col_);
}

}  // namespace vardeko::ui
