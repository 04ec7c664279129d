// The board painter on a canvas of its own, with no window: what a front
// end other than the desktop window gets when it draws the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/grid_picture.h"
#include "ui/board/board_painter.h"

namespace vardeko::ui {
namespace {

// Records the filled rectangles and the texts, with the brush they took.
class RecordingCanvas : public Canvas {
 public:
  struct Fill {
    int x1, y1, x2, y2;
    Color brush;
  };
  struct Text {
    int x, y;
    std::string text;
  };
  std::vector<Fill> fills;
  std::vector<Text> texts;
  int lines = 0;

  void SetBrushColor(Color color) override { brush_ = color; }
  void SetPenColor(Color) override {}
  void SetPenWidth(int) override {}
  void SetFontName(const std::string&) override {}
  void SetFontSize(int) override {}
  void Rectangle(int x1, int y1, int x2, int y2) override { fills.push_back({x1, y1, x2, y2, brush_}); }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override { ++lines; }
  void TextOut(int x, int y, const std::string& text) override { texts.push_back({x, y, text}); }
  void Flush() override {}

 private:
  Color brush_ = 0;
};

TEST(BoardPainter, DrawsCellsInTheSettingsColoursAndATrialsLinksFaintlyNumbered) {
  BoardModel model;
  model.Rows = 2;
  model.Cols = 3;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(testing::GridFromPicture({"2..", "..."}));
  model.RestorePuzzle();
  model.Board[1][2] = Water;
  SettingsFile colors;
  colors.ColorEmpty = MakeColor(250, 250, 250);
  colors.ColorWater = MakeColor(0, 0, 200);
  colors.ColorLand = MakeColor(200, 150, 0);
  colors.ColorLandFull = MakeColor(0, 150, 0);

  game::OfferedHint trial;
  trial.placeable = true;
  trial.trial = true;
  trial.cell = {2, 3};
  trial.land = true;
  trial.chain = {{{2, 2}, false, "Row 2, column 2 would be water: ..."}};
  trial.links_shown = 1;
  CellOverlays overlays;
  overlays.hint = &trial;

  RecordingCanvas canvas;
  BoardPainter painter(canvas, model, colors, {10, 20, 1}, overlays);
  painter.DrawCell(1, 1);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "2");
  EXPECT_EQ(canvas.fills.back().x1, 11);  // inside the grid line at the cell's left
  EXPECT_EQ(canvas.fills.back().y1, 21);
  painter.DrawCell(1, 2);
  EXPECT_EQ(canvas.fills.back().brush, colors.ColorWater);

  // The link: a faint water over the empty cell, numbered 1; no mark.
  canvas.texts.clear();
  painter.DrawCell(2, 2);
  const Color faint = canvas.fills.back().brush;
  EXPECT_NE(faint, colors.ColorEmpty);
  EXPECT_NE(faint, colors.ColorWater);
  EXPECT_GT(BlueOf(faint), RedOf(faint));
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "1");
  EXPECT_EQ(model.Board[2][2], Empty);
}

}  // namespace
}  // namespace vardeko::ui
