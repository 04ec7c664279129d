#pragma once

#include <string>

#include "ui/platform/color.h"

namespace vardeko::ui {

// A drawing surface with the Windows GDI pixel conventions:
// - Rectangle(x1, y1, x2, y2) fills x1 <= x < x2, y1 <= y < y2 with the
//   brush and outlines that area with the pen; a pen wider than one pixel
//   is centred on the outline.
// - LineTo draws from the current point to (x, y) with the pen, leaving
//   the end point itself undrawn, and makes (x, y) the current point.
// - TextOut puts the top-left corner of the text cell at (x, y) and fills
//   the cell behind the glyphs with the brush colour.
// The text colour is the system's window-text colour (black).
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetBrushColor(Color color) = 0;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontSize(int points) = 0;

  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  // The drawing so far is complete enough to be seen. A long handler that
  // repaints often calls this after each repaint; the surface shows the
  // latest state at a bounded rate so the handler is not slowed down, and
  // always shows the final state once the handler has returned.
  virtual void Flush() = 0;
};

}  // namespace vardeko::ui
