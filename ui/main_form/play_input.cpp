#include <algorithm>

#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 5;

}  // namespace

void TMainForm::FormMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  const int s = 20 * CellScale;
  const int dx = x - BoardLeft;
  const int dy = y - BoardTop;
  if (s <= 0 || dx < 0 || dy < 0 || dy > Model.Rows * s - 1 || dx > Model.Cols * s - 1) return;
  const int row = dy / s + 1;
  const int col = dx / s + 1;
  if (Mode == PlayMode) {
    PlayPress(button, row, col);
    if (Model.Solved) OnPuzzleSolved();
  } else {
    EditPress(button, shift, row, col);
  }
}

void TMainForm::PlayPress(MouseButton button, int row, int col) {
  if (button == MouseButton::Middle) return;
  Cell& cell = Model.Board[row][col];
  if (cell == Land) {
    ClearIslandCell(row, col);
  } else if (cell == Water) {
    cell = Empty;
    DrawCell(row, col);
  } else if (cell == Empty) {
    cell = button == MouseButton::Left ? Land : Water;
    if (!Model.CheckPosition(Model.Rows, Model.Cols, Model.Board)) {
      cell = Empty;  // refused without a word
      return;
    }
    if (button == MouseButton::Left) {
      Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
      HighlightIsland(row, col);
    } else {
      DrawCell(row, col);
    }
  }
  // Border and clue cells do not change in Play mode.
}

void TMainForm::ClearIslandCell(int row, int col) {
  Model.Board[row][col] = Empty;
  Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
  DrawCell(row, col);
  // The remains of the island may now be split or incomplete.
  const int neighbours[4][2] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
  for (const auto& [r, c] : neighbours)
    if (IsLand(Model.Board[r][c])) HighlightIsland(r, c);
}

void TMainForm::EditPress(MouseButton button, ShiftState shift, int row, int col) {
  Cell& cell = Model.Board[row][col];
  const Cell before = cell;
  if (shift.ctrl && button != MouseButton::Middle) {
    cell = cell == Border ? Empty : Border;
  } else {
    const CellGrid& board = Model.Board;
    if (IsClue(board[row + 1][col]) || IsClue(board[row - 1][col]) || IsClue(board[row][col + 1]) ||
        IsClue(board[row][col - 1]))
      return;  // no number is ever placed next to a clue
    if (button == MouseButton::Middle) return;
    const int step = (shift.shift ? 10 : 1) * (button == MouseButton::Left ? 1 : -1);
    cell = std::clamp(cell + step, 0, MaxClue);
  }
  // A solution found by Check Puzzle belongs to the puzzle as it was.
  if (cell != before) ForgetSolution();
  Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
  DrawCell(row, col);
}

void TMainForm::FormKeyDown(int key) {
  if (key == vk::Add || key == vk::OemPlus) {
    if (CellScale >= kMaxScale) return;
    Zoom(CellScale + 1);
  } else if (key == vk::Subtract || key == vk::OemMinus) {
    if (CellScale <= kMinScale) return;
    Zoom(CellScale - 1);
  } else if ((key == vk::F2 || key == vk::Enter) && Mode == PlayMode) {
    Model.RestorePuzzle();
    Model.CopyBoard();
    DrawBoard();
    RepaintSpeedButtons();
  } else if (key == vk::S && Mode == PlayMode && HasSolution) {
    Model.LoadSolution();
    DrawBoard();
    RepaintSpeedButtons();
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
