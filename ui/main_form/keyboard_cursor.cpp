// Keyboard play: the arrow keys move an outline over the board, Space and
// X press the cell under it as the left and right buttons do.
#include <algorithm>

#include "ui/main_form/main_form.h"

namespace vardeko::ui {

bool TMainForm::CursorKey(int key, KeyModifiers modifiers) {
  int row = cursor_row_, col = cursor_col_;
  switch (key) {
    case vk::Left: col = modifiers.ctrl ? 1 : col - 1; break;
    case vk::Right: col = modifiers.ctrl ? Model.Cols : col + 1; break;
    case vk::Up: row = modifiers.ctrl ? 1 : row - 1; break;
    case vk::Down: row = modifiers.ctrl ? Model.Rows : row + 1; break;
    case vk::Home: col = 1; break;
    case vk::End: col = Model.Cols; break;
    case vk::Space:
    case vk::X:
      if (!cursor_shown_ || modifiers.alt) return false;
      PressCell(key == vk::Space ? MouseButton::Left : MouseButton::Right, {modifiers.shift, modifiers.ctrl},
                cursor_row_, cursor_col_);
      DrawCellOverlay(cursor_row_, cursor_col_);
      return true;
    default: return false;
  }
  if (!cursor_shown_) {
    // The first arrow shows the cursor where it was last.
    cursor_shown_ = true;
    row = cursor_row_;
    col = cursor_col_;
  }
  MoveCursor(row, col);
  return true;
}

void TMainForm::MoveCursor(int row, int col) {
  const int old_row = cursor_row_, old_col = cursor_col_;
  cursor_row_ = std::clamp(row, 1, Model.Rows);
  cursor_col_ = std::clamp(col, 1, Model.Cols);
  if (old_row <= Model.Rows && old_col <= Model.Cols) DrawCell(old_row, old_col);
  DrawCell(cursor_row_, cursor_col_);
  window_->GetCanvas().Flush();
  ShowCellInView(cursor_row_, cursor_col_);
}

void TMainForm::HideCursor() {
  if (!cursor_shown_) return;
  cursor_shown_ = false;
  if (cursor_row_ <= Model.Rows && cursor_col_ <= Model.Cols) DrawCell(cursor_row_, cursor_col_);
}

void TMainForm::ShowCellInView(int row, int col) {
  const int s = 20 * CellScale;
  window_->EnsureVisible(BoardLeft + (col - 1) * s, BoardTop + (row - 1) * s, s, s);
}

BoardPainter TMainForm::Painter() {
  CellOverlays overlays;
  overlays.hint = game_.HintOnOffer();
  overlays.cursor_shown = cursor_shown_;
  overlays.cursor_row = cursor_row_;
  overlays.cursor_col = cursor_col_;
  overlays.refused_row = refused_row_;
  overlays.refused_col = refused_col_;
  return BoardPainter(window_->GetCanvas(), Model, Settings, {BoardLeft, BoardTop, CellScale}, overlays);
}

void TMainForm::DrawCellOverlay(int row, int col) { Painter().DrawOverlays(row, col); }

}  // namespace vardeko::ui
