#pragma once

#include <initializer_list>

#include "game/game.h"
#include "io/settings_file.h"
#include "model/board_model.h"
#include "ui/platform/canvas.h"

namespace vardeko::ui {

// Where the board lies on the canvas, and its cells' size.
struct BoardPlace {
  int left = 0;
  int top = 0;
  int scale = 1;  // a cell is 20 * scale pixels square

  int CellSize() const { return 20 * scale; }
  int CellLeft(int col) const { return left + (col - 1) * CellSize(); }
  int CellTop(int row) const { return top + (row - 1) * CellSize(); }
};

// What is drawn over a cell besides its mark.
struct CellOverlays {
  const game::OfferedHint* hint = nullptr;  // its outlines, and a trial's chain so far
  bool cursor_shown = false;
  int cursor_row = 0;
  int cursor_col = 0;
  int refused_row = 0;  // 0: no cell flashes
  int refused_col = 0;
};

// Draws a board onto a canvas: the frame and grid, each cell's mark and
// clue in the settings' colours, and the overlays. It knows no window, so
// any front end with a Canvas draws the board as the desktop does.
class BoardPainter {
 public:
  BoardPainter(Canvas& canvas, const BoardModel& model, const SettingsFile& colors, BoardPlace place,
               const CellOverlays& overlays)
      : canvas_(canvas), model_(model), colors_(colors), place_(place), overlays_(overlays) {}

  // The background over width x height, the board's border and grid lines.
  void DrawFrame(int width, int height);
  // A cell's fill, its clue and its overlays.
  void DrawCell(int row, int col);
  // Only what lies over the cell: the hint's rings and chain, the refused
  // mark's flash and the cursor.
  void DrawOverlays(int row, int col);

 private:
  // Rings inside a cell, outermost first, one pixel each.
  void DrawRings(int left, int top, int size, std::initializer_list<Color> rings);
  void DrawHint(int row, int col);
  // A value a trial hint supposes, drawn faintly over an empty cell, with
  // its link's number (none for 0).
  void DrawSupposedValue(int row, int col, bool land, int number);
  // Whether the hint outlines the cell it decides there.
  bool HintDecides(int row, int col) const;

  Canvas& canvas_;
  const BoardModel& model_;
  const SettingsFile& colors_;
  BoardPlace place_;
  CellOverlays overlays_;
};

}  // namespace vardeko::ui
