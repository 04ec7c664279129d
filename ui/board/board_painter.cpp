#include "ui/board/board_painter.h"

#include <algorithm>
#include <string>

namespace vardeko::ui {

namespace {

// Two rings, dark outside and light inside, show on any cell colour.
constexpr Color kCursorOuter = MakeColor(0, 0, 0);
constexpr Color kCursorInner = MakeColor(255, 255, 255);
// A refused mark's cell, between dark rings.
constexpr Color kRefused = MakeColor(230, 30, 30);
// The hint's outlines: the decided cell, and the cells it follows from;
// each ring between dark rings, so it shows on every cell colour.
constexpr Color kHintTarget = MakeColor(230, 0, 200);
constexpr Color kHintReason = MakeColor(0, 190, 230);
// A trial hint's cells where the supposition breaks a rule.
constexpr Color kHintBroken = MakeColor(230, 30, 30);
// How far a supposed value's colour goes from an empty cell's to its own.
constexpr int kSupposedPercent = 40;

// A colour a part of the way from `from` to `to`, in hundredths.
Color Mix(Color from, Color to, int percent) {
  const auto mix = [&](int a, int b) { return a + (b - a) * percent / 100; };
  return MakeColor(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

}  // namespace

void BoardPainter::DrawFrame(int width, int height) {
  const int rows = model_.Rows, cols = model_.Cols;
  const int s = place_.CellSize();
  canvas_.SetBrushColor(colors_.ColorFon);
  canvas_.SetPenColor(colors_.ColorFon);
  canvas_.Rectangle(0, 0, width, height);

  canvas_.SetPenWidth(8);
  canvas_.SetPenColor(ColorBlack);
  canvas_.Rectangle(place_.left + 2, place_.top + 2, place_.left + cols * s, place_.top + rows * s);

  canvas_.SetPenWidth(1);
  canvas_.SetPenColor(ColorGray);
  for (int i = 1; i <= rows - 1; ++i) {
    canvas_.MoveTo(place_.left + 1, place_.top + i * s);
    canvas_.LineTo(place_.left + cols * s, place_.top + i * s);
  }
  for (int i = 1; i <= cols - 1; ++i) {
    canvas_.MoveTo(place_.left + i * s, place_.top + 1);
    canvas_.LineTo(place_.left + i * s, place_.top + rows * s);
  }
}

void BoardPainter::DrawCell(int row, int col) {
  canvas_.SetFontSize(10 * place_.scale);

  const Cell code = model_.Board[row][col];
  const bool incomplete = model_.StatusGrid[row][col] == IslandIncomplete;
  Color fill = 0;
  if (code == Empty) fill = colors_.ColorEmpty;
  else if (code == Water) fill = colors_.ColorWater;
  else if (code == Land || code > 0) fill = incomplete ? colors_.ColorLand : colors_.ColorLandFull;
  else if (code == Border) fill = colors_.ColorBorder;
  else return;  // no colour for this code: the background stays

  canvas_.SetBrushColor(fill);
  canvas_.SetPenColor(fill);
  const int s = place_.CellSize();
  const int left = place_.CellLeft(col);
  const int top = place_.CellTop(row);
  canvas_.Rectangle(left + 1, top + 1, left + s, top + s);
  if (code > 0) {
    const int indent = code < 10 ? 7 : 3;
    canvas_.TextOut(left + indent * place_.scale, top + 3 * place_.scale, std::to_string(code));
  }
  DrawOverlays(row, col);
}

void BoardPainter::DrawOverlays(int row, int col) {
  DrawHint(row, col);
  const int s = place_.CellSize();
  const int left = place_.CellLeft(col), top = place_.CellTop(row);
  if (row == overlays_.refused_row && col == overlays_.refused_col)
    DrawRings(left, top, s, {ColorBlack, kRefused, kRefused, kRefused, ColorBlack});
  if (!overlays_.cursor_shown || row != overlays_.cursor_row || col != overlays_.cursor_col) return;
  // The cursor inside the hint's rings, where both fall on one cell.
  const int inset = HintDecides(row, col) ? 4 : 0;
  DrawRings(left + inset, top + inset, s - 2 * inset, {kCursorOuter, kCursorInner, kCursorOuter});
}

void BoardPainter::DrawRings(int left, int top, int size, std::initializer_list<Color> rings) {
  canvas_.SetPenWidth(1);
  int inset = 1;
  for (const Color color : rings) {
    canvas_.SetPenColor(color);
    canvas_.MoveTo(left + inset, top + inset);
    canvas_.LineTo(left + size - inset, top + inset);
    canvas_.LineTo(left + size - inset, top + size - inset);
    canvas_.LineTo(left + inset, top + size - inset);
    canvas_.LineTo(left + inset, top + inset);
    ++inset;
  }
}

bool BoardPainter::HintDecides(int row, int col) const {
  const game::OfferedHint* offer = overlays_.hint;
  return offer && offer->placeable && offer->cell == HintCell{row, col};
}

void BoardPainter::DrawSupposedValue(int row, int col, bool land, int number) {
  const int s = place_.CellSize();
  const int left = place_.CellLeft(col), top = place_.CellTop(row);
  // Faint, so that it never looks like a mark the player made.
  const Color faint = Mix(colors_.ColorEmpty, land ? colors_.ColorLand : colors_.ColorWater, kSupposedPercent);
  canvas_.SetBrushColor(faint);
  canvas_.SetPenColor(faint);
  canvas_.Rectangle(left + 1, top + 1, left + s, top + s);
  if (number <= 0) return;
  canvas_.SetFontSize(7 * place_.scale);
  const std::string digits = std::to_string(number);
  canvas_.TextOut(left + (digits.size() > 1 ? 4 : 7) * place_.scale, top + 5 * place_.scale, digits);
  canvas_.SetFontSize(10 * place_.scale);
}

void BoardPainter::DrawHint(int row, int col) {
  const game::OfferedHint* offer = overlays_.hint;
  if (!offer || !offer->placeable) return;
  const HintCell here{row, col};
  const int s = place_.CellSize();
  const int left = place_.CellLeft(col), top = place_.CellTop(row);
  const auto in = [&](const std::vector<HintCell>& cells) {
    return std::find(cells.begin(), cells.end(), here) != cells.end();
  };

  if (offer->trial) {
    // The supposed value, the links shown so far in their order, and the
    // cells where the rule breaks; the newest link ringed.
    if (offer->cell == here) DrawSupposedValue(row, col, !offer->land, 0);
    bool newest = false;
    for (std::size_t k = 0; k < offer->links_shown; ++k) {
      if (offer->chain[k].cell != here) continue;
      DrawSupposedValue(row, col, offer->chain[k].land, static_cast<int>(k + 1));
      newest = k + 1 == offer->links_shown;
    }
    if (offer->cell == here) DrawRings(left, top, s, {ColorBlack, kHintTarget, kHintTarget, ColorBlack});
    else if (newest) DrawRings(left, top, s, {ColorBlack, kHintReason, kHintReason, ColorBlack});
    else if (in(offer->broken_cells)) DrawRings(left, top, s, {ColorBlack, kHintBroken, kHintBroken, ColorBlack});
    return;
  }
  Color color;
  if (offer->cell == here) color = kHintTarget;
  else if (in(offer->reasons)) color = kHintReason;
  else return;
  DrawRings(left, top, s, {ColorBlack, color, color, ColorBlack});
}

}  // namespace vardeko::ui
