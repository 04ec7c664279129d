#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

class RenderingTest : public WindowTest {
 protected:
  // A 4 x 4 puzzle: clue 2 top left, clue 12 at (3, 3), a Border cell at (4, 1).
  void OpenSmallPuzzle() {
    OpenPuzzle(WritePuzzle("small.vdk", "4\r\n4\r\n2---\r\n----\r\n--12-\r\n#---\r\n"));
    ASSERT_TRUE(dialogs.error_reports.empty());
  }
};

TEST_F(RenderingTest, FrameGridLinesAndCellsSitWhereWindowsPutsThem) {
  StartForm();
  OpenSmallPuzzle();
  const int L = form->BoardLeft;
  const int T = form->BoardTop;
  ASSERT_EQ(L, 23);
  ASSERT_EQ(T, 23);
  // The thick frame: three pixels show outside the cells on each side.
  EXPECT_EQ(ToColor(Pixel(L - 3, T + 30)), kFon);
  for (int x : {L - 2, L - 1, L}) EXPECT_EQ(ToColor(Pixel(x, T + 30)), ColorBlack) << x;
  for (int x : {L + 80, L + 81, L + 82}) EXPECT_EQ(ToColor(Pixel(x, T + 30)), ColorBlack) << x;
  EXPECT_EQ(ToColor(Pixel(L + 83, T + 30)), kFon);
  for (int y : {T - 2, T, T + 80, T + 82}) EXPECT_EQ(ToColor(Pixel(L + 30, y)), ColorBlack) << y;
  EXPECT_EQ(ToColor(Pixel(L + 30, T + 83)), kFon);
  EXPECT_EQ(ToColor(Pixel(L - 2, T - 2)), ColorBlack);  // square corners
  // Each cell fills s - 1 pixels; the column x = L + s and the row
  // y = T + s stay the grid's.
  EXPECT_EQ(ToColor(Pixel(L + 20, T + 30)), ColorGray);
  EXPECT_EQ(ToColor(Pixel(L + 30, T + 20)), ColorGray);
  EXPECT_EQ(ToColor(Pixel(L + 21, T + 21)), kEmpty);
  EXPECT_EQ(ToColor(Pixel(L + 39, T + 39)), kEmpty);
  // Cell colours by code and island status.
  EXPECT_EQ(CellColor(1, 1), kLand);       // clue 2, island incomplete
  EXPECT_EQ(CellColor(3, 3), kLand);       // clue 12
  EXPECT_EQ(CellColor(4, 1), kBorder);
  EXPECT_EQ(CellColor(2, 2), kEmpty);
}

TEST_F(RenderingTest, CluesAreWrittenInBlackInsideTheirCell) {
  StartForm();
  OpenSmallPuzzle();
  auto has_dark_pixel = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (Pixel(x, y).lightness() < 80) return true;
    return false;
  };
  const int L = form->BoardLeft;
  const int T = form->BoardTop;
  // One digit from x + 7, two digits from x + 3; both from y + 3.
  EXPECT_TRUE(has_dark_pixel(L + 7, T + 3, L + 19, T + 19));
  EXPECT_FALSE(has_dark_pixel(L + 1, T + 1, L + 7, T + 19));
  EXPECT_TRUE(has_dark_pixel(L + 43, T + 43, L + 48, T + 59));
  EXPECT_FALSE(has_dark_pixel(L + 41, T + 41, L + 43, T + 59));
}

TEST_F(RenderingTest, StatusBarAndCaptionFollowTheState) {
  StartForm();
  OpenSmallPuzzle();
  EXPECT_EQ(form->StatusBar->PanelText(0), "4x4");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
  EXPECT_EQ(form->Window().Caption(), "Vardeko - small.vdk");
  Hand().FileName = "C:\\Puzzles\\easy1.vdk";
  form->DrawBoard();
  EXPECT_EQ(form->Window().Caption(), "Vardeko - easy1.vdk");
  Hand().FileName = "plainname";
  form->DrawBoard();
  EXPECT_EQ(form->Window().Caption(), "Vardeko - plainname");
}

TEST_F(RenderingTest, UnknownCodeLeavesTheBackgroundInsideTheGridLines) {
  StartForm();
  Hand().Model.Board[2][3] = -7;
  form->DrawBoard();
  EXPECT_EQ(CellColor(2, 3), kFon);
  EXPECT_EQ(CellColor(2, 2), kEmpty);
}

TEST_F(RenderingTest, TwoByTwoBoardHasOneLineEachWay) {
  StartForm();
  OpenPuzzle(WritePuzzle("two.vdk", "2\n2\n--\n--\n"));
  const int L = form->BoardLeft;
  const int T = form->BoardTop;
  int vertical = 0;
  int horizontal = 0;
  for (int x = L + 1; x < L + 40; ++x) vertical += ToColor(Pixel(x, T + 10)) == ColorGray;
  for (int y = T + 1; y < T + 40; ++y) horizontal += ToColor(Pixel(L + 10, y)) == ColorGray;
  EXPECT_EQ(vertical, 1);
  EXPECT_EQ(horizontal, 1);
}

TEST_F(RenderingTest, HighlightIslandRepaintsEveryConnectedLandCellAndNothingElse) {
  StartForm();
  // Two islands joined through Land: a repaint from one reaches both.
  OpenPuzzle(WritePuzzle("join.vdk", "3\n4\n2---\n----\n---1\nprogress\n2%%%\n---%\n*--1\n"));
  form->Settings.ColorLand = kWater;  // a colour to see who was repainted
  form->Settings.ColorLandFull = kWater;
  form->HighlightIsland(1, 2);
  for (const auto& [r, c] : {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}})
    EXPECT_EQ(CellColor(r, c), kWater) << r << "," << c;
  EXPECT_EQ(CellColor(2, 2), kEmpty);
  // From a cell without land neighbours, only that cell.
  form->Settings.ColorEmpty = kBorder;
  form->HighlightIsland(2, 2);
  EXPECT_EQ(CellColor(2, 2), kBorder);
  EXPECT_EQ(CellColor(2, 1), kEmpty);
  EXPECT_EQ(CellColor(3, 2), kEmpty);
}

TEST_F(RenderingTest, ZoomThreeScalesCellsAndFont) {
  StartForm();
  OpenSmallPuzzle();
  form->FormKeyDown(vk::Add);
  form->FormKeyDown(vk::Add);
  ASSERT_EQ(form->CellScale, 3);
  EXPECT_EQ(form->BoardLeft, 63);
  EXPECT_EQ(form->BoardTop, 63);
  const int L = form->BoardLeft;
  const int T = form->BoardTop;
  EXPECT_EQ(ToColor(Pixel(L + 60, T + 30)), ColorGray);
  EXPECT_EQ(ToColor(Pixel(L + 59, T + 30)), kLand);
  EXPECT_EQ(form->SBCopy->Width(), 60);
  EXPECT_EQ(form->SBCopy->Top(), T + 240 + 3);
  // Clue 2 starts 21 pixels in; nothing dark before that.
  bool dark_before = false;
  bool dark_after = false;
  for (int y = T + 9; y < T + 59; ++y) {
    for (int x = L + 1; x < L + 21; ++x) dark_before |= Pixel(x, y).lightness() < 80;
    for (int x = L + 21; x < L + 59; ++x) dark_after |= Pixel(x, y).lightness() < 80;
  }
  EXPECT_FALSE(dark_before);
  EXPECT_TRUE(dark_after);
}

}  // namespace
}  // namespace vardeko::ui::testing
