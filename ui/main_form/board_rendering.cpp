// The board in the window: where it lies, and its painting through the
// board painter.
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::DrawCell(int row, int col) { Painter().DrawCell(row, col); }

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
  BoardLeft = width / 2 - cols * CellScale * 10 - 4;
  BoardTop = height / 2 - rows * CellScale * 10 - 32;
  const int s = 20 * CellScale;
  BoardPainter painter = Painter();
  painter.DrawFrame(width, height);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) painter.DrawCell(r, c);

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
