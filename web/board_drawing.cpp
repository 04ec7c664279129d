// The desktop's board painter over a canvas that writes down what it is
// asked to draw, for the page to replay: one drawing of the board for both
// front ends.
#include "web/board_drawing.h"

#include <vector>

#include "ui/board/board_painter.h"
#include "web/default_settings.h"
#include "web/state_json.h"

namespace vardeko::web {

namespace {

// The operation codes, as web/site/board.js reads them.
enum Op : int { kBrush = 1, kPen = 2, kPenWidth = 3, kFontSize = 4, kRectangle = 5, kMoveTo = 6, kLineTo = 7, kText = 8 };

class CommandCanvas : public ui::Canvas {
 public:
  std::vector<long long> ops;
  std::vector<std::string> texts;

  void SetBrushColor(ui::Color color) override { Add({kBrush, color}); }
  void SetPenColor(ui::Color color) override { Add({kPen, color}); }
  void SetPenWidth(int width) override { Add({kPenWidth, width}); }
  void SetFontName(const std::string&) override {}  // the page has its own sans-serif
  void SetFontSize(int points) override { Add({kFontSize, points}); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add({kRectangle, x1, y1, x2, y2}); }
  void MoveTo(int x, int y) override { Add({kMoveTo, x, y}); }
  void LineTo(int x, int y) override { Add({kLineTo, x, y}); }
  void TextOut(int x, int y, const std::string& text) override {
    Add({kText, x, y, static_cast<long long>(texts.size())});
    texts.push_back(text);
  }
  void Flush() override {}

 private:
  void Add(std::initializer_list<long long> numbers) { ops.insert(ops.end(), numbers); }
};

// The colours of the program's default settings file, read from its text
// as the desktop reads the file.
SettingsFile DefaultColors() {
  SettingsFile colors;
  colors.SettingsMemo.LoadFromText(kDefaultSettingsText);
  int scale = 1;
  colors.ReadFromLines(scale);
  return colors;
}

// Where the cells start: the board's frame (a pen of 8 centred on the
// outline two units in) shows 3 units wide on the left and top, and as
// much again on the right and bottom, where 4 units lie past the cells.
constexpr int kMargin = 2;
constexpr int kFrameOutside = 4;

}  // namespace

std::string BoardDrawingJson(const game::Game& game) {
  static const SettingsFile colors = DefaultColors();
  const BoardModel& model = game.State().Model;
  CommandCanvas canvas;
  // The cursor and a refused mark's flash are the page's own, drawn over.
  ui::CellOverlays overlays;
  overlays.hint = game.HintOnOffer();
  const ui::BoardPlace place{kMargin, kMargin, 1};
  const int width = kMargin + model.Cols * place.CellSize() + kFrameOutside;
  const int height = kMargin + model.Rows * place.CellSize() + kFrameOutside;
  ui::BoardPainter painter(canvas, model, colors, place, overlays);
  painter.DrawFrame(width, height);
  for (int r = 1; r <= model.Rows; ++r)
    for (int c = 1; c <= model.Cols; ++c) painter.DrawCell(r, c);

  std::string out = "\"drawing\":{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                    ",\"margin\":" + std::to_string(kMargin) + ",\"ops\":[";
  for (std::size_t k = 0; k < canvas.ops.size(); ++k) {
    if (k) out += ',';
    out += std::to_string(canvas.ops[k]);
  }
  out += "],\"texts\":[";
  for (std::size_t k = 0; k < canvas.texts.size(); ++k) {
    if (k) out += ',';
    out += Quoted(canvas.texts[k]);
  }
  return out + "]}";
}

}  // namespace vardeko::web
