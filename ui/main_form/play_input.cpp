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
  const int s = 20 * CellScale;
  const int dx = x - BoardLeft;
  const int dy = y - BoardTop;
  if (s <= 0 || dx < 0 || dy < 0 || dy > Model.Rows * s - 1 || dx > Model.Cols * s - 1) return;
  const game::Changes changes = game_.Press(ToPress(button), {shift.shift, shift.ctrl}, dy / s + 1, dx / s + 1);
  ShowChanges(changes);
  if (changes.solved) OnPuzzleSolved();
}

void TMainForm::FormKeyDown(int key, KeyModifiers modifiers) {
  // Undo and redo come first; the other keys ignore the modifiers.
  if (modifiers.ctrl && !modifiers.alt && (key == vk::Z || key == vk::Y)) {
    if (key == vk::Z && !modifiers.shift) Undo1Click();
    else Redo1Click();
    return;
  }
  if (key == vk::Add || key == vk::OemPlus) {
    if (CellScale >= kMaxScale) return;
    Zoom(CellScale + 1);
  } else if (key == vk::Subtract || key == vk::OemMinus) {
    if (CellScale <= kMinScale) return;
    Zoom(CellScale - 1);
  } else if ((key == vk::F2 || key == vk::Enter) && Mode == PlayMode) {
    ShowChanges(game_.Restart());
  } else if (key == vk::S && Mode == PlayMode && HasSolution) {
    ShowChanges(game_.ShowSolution());
  } else if ((key == vk::Enter && Mode == EditMode) || (key == vk::E && Mode == PlayMode)) {
    Edit1Click();
    RepaintSpeedButtons();
  }
}

void TMainForm::Zoom(int new_scale) {
  CellScale = new_scale;
  Settings.ReplaceSizeLine(CellScale);
  FitWindow();
  DrawBoard();
  RepaintSpeedButtons();
}

}  // namespace vardeko::ui
