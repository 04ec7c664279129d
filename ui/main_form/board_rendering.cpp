#include <algorithm>
#include <string>

#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::DrawCell(int row, int col) {
  Canvas& canvas = window_->GetCanvas();
  canvas.SetFontSize(10 * CellScale);

  const Cell code = Model.Board[row][col];
  const bool incomplete = Model.StatusGrid[row][col] == IslandIncomplete;
  Color fill = 0;
  if (code == Empty) fill = Settings.ColorEmpty;
  else if (code == Water) fill = Settings.ColorWater;
  else if (code == Land || code > 0) fill = incomplete ? Settings.ColorLand : Settings.ColorLandFull;
  else if (code == Border) fill = Settings.ColorBorder;
  else return;  // no colour for this code: the background stays

  canvas.SetBrushColor(fill);
  canvas.SetPenColor(fill);
  const int s = 20 * CellScale;
  const int left = BoardLeft + (col - 1) * s;
  const int top = BoardTop + (row - 1) * s;
  canvas.Rectangle(left + 1, top + 1, left + s, top + s);
  if (code > 0) {
    const int indent = code < 10 ? 7 : 3;
    canvas.TextOut(left + indent * CellScale, top + 3 * CellScale, std::to_string(code));
  }
  DrawCellOverlay(row, col);
}

void TMainForm::HighlightIsland(int row, int col) {
  // Each connected Land or Clue cell once; the status is the game's.
  const int stride = Model.Board.Stride();
  for (const int cell : game_.IslandCells(row, col)) DrawCell(cell / stride, cell % stride);
}

void TMainForm::DrawBoard() {
  const int rows = Model.Rows;
  const int cols = Model.Cols;

  Canvas& canvas = window_->GetCanvas();
  const int width = window_->Width();
  const int height = window_->Height();
  canvas.SetBrushColor(Settings.ColorFon);
  canvas.SetPenColor(Settings.ColorFon);
  canvas.Rectangle(0, 0, width, height);

  BoardLeft = width / 2 - cols * CellScale * 10 - 4;
  BoardTop = height / 2 - rows * CellScale * 10 - 32;
  const int s = 20 * CellScale;

  canvas.SetPenWidth(8);
  canvas.SetPenColor(ColorBlack);
  canvas.Rectangle(BoardLeft + 2, BoardTop + 2, BoardLeft + cols * s, BoardTop + rows * s);

  canvas.SetPenWidth(1);
  canvas.SetPenColor(ColorGray);
  for (int i = 1; i <= rows - 1; ++i) {
    canvas.MoveTo(BoardLeft + 1, BoardTop + i * s);
    canvas.LineTo(BoardLeft + cols * s, BoardTop + i * s);
  }
  for (int i = 1; i <= cols - 1; ++i) {
    canvas.MoveTo(BoardLeft + i * s, BoardTop + 1);
    canvas.LineTo(BoardLeft + i * s, BoardTop + rows * s);
  }

  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) DrawCell(r, c);

  const int buttons_top = BoardTop + rows * s + 3;
  SBCopy->SetBounds(BoardLeft + 1, buttons_top, s, s);
  SBPaste->SetBounds(BoardLeft + s + 1, buttons_top, s, s);

  ShowGameState();
  window_->SetCaption(CaptionText());
  canvas.Flush();
}

void TMainForm::FormPaint() { DrawBoard(); }

void TMainForm::FormResize() { DrawBoard(); }

}  // namespace vardeko::ui
