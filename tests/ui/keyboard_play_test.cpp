// Keyboard play: the cursor outline, Space and X as the two buttons, the
// jumps to the edges, and F1's window.
#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/main_form/help_text.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using KeyboardTest = WindowTest;

// The outline's dark outer ring, on the left edge of a cell's fill.
Color RingAt(TMainForm& form, int row, int col) { return PixelInCell(form, row, col, 1, 10); }

TEST_F(KeyboardTest, ArrowsShowAndMoveTheCursorAndSpaceAndXPressUnderIt) {
  StartForm();
  OpenPuzzle(WritePuzzle("keys.vdk", "3\n4\n----\n-3--\n----\n"));
  EXPECT_FALSE(form->CursorShown());
  EXPECT_EQ(RingAt(*form, 1, 1), kEmpty);  // no outline before the first arrow
  SendKey(*form, Qt::Key_Right);             // shows it where it was: the first cell
  EXPECT_TRUE(form->CursorShown());
  EXPECT_EQ(form->CursorCol(), 1);
  EXPECT_EQ(RingAt(*form, 1, 1), ColorBlack);
  SendKey(*form, Qt::Key_Right);
  SendKey(*form, Qt::Key_Down);
  EXPECT_EQ(RingAt(*form, 1, 1), kEmpty);  // the old cell loses its outline
  EXPECT_EQ(form->CursorRow(), 2);
  EXPECT_EQ(form->CursorCol(), 2);
  SendKey(*form, Qt::Key_Right);
  SendKey(*form, Qt::Key_Space);
  EXPECT_EQ(form->Model.Board[2][3], Land);
  EXPECT_EQ(RingAt(*form, 2, 3), ColorBlack);  // the outline stays over the new colour
  SendKey(*form, Qt::Key_Down);
  SendKey(*form, Qt::Key_X);
  EXPECT_EQ(form->Model.Board[3][3], Water);

  SendKey(*form, Qt::Key_Home);
  EXPECT_EQ(form->CursorCol(), 1);
  SendKey(*form, Qt::Key_End);
  EXPECT_EQ(form->CursorCol(), 4);
  SendKey(*form, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(form->CursorRow(), 1);
  SendKey(*form, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(form->CursorCol(), 1);
  SendKey(*form, Qt::Key_Up);  // stays on the board
  EXPECT_EQ(form->CursorRow(), 1);

  Press(MouseButton::Right, 1, 4);  // a mouse press hides it
  EXPECT_FALSE(form->CursorShown());
  EXPECT_EQ(RingAt(*form, 1, 1), kEmpty);
}

// Ctrl+Down goes to the last row and Ctrl+Right to the last column on a
// board wider than tall and on one taller than wide: the cursor stops at
// the board's edge, so a jump by the other side's length would pass
// unseen on one of the two.
TEST_F(KeyboardTest, CtrlArrowsJumpToTheLastRowAndColumnOfWideAndTallBoards) {
  struct Board {
    const char* name;
    int rows, cols;
    const char* text;
  };
  const Board boards[] = {{"wide.vdk", 3, 4, "3\n4\n----\n-3--\n----\n"},
                          {"tall.vdk", 4, 3, "4\n3\n---\n-3-\n---\n---\n"}};
  StartForm();
  for (const Board& board : boards) {
    OpenPuzzle(WritePuzzle(board.name, board.text));
    SendKey(*form, Qt::Key_Home);  // shows the cursor
    SendKey(*form, Qt::Key_Up, Qt::ControlModifier);
    SendKey(*form, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(form->CursorShown()) << board.name;
    EXPECT_EQ(form->CursorRow(), 1) << board.name;
    EXPECT_EQ(form->CursorCol(), 1) << board.name;
    SendKey(*form, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(form->CursorRow(), board.rows) << board.name;
    EXPECT_EQ(form->CursorCol(), 1) << board.name;
    SendKey(*form, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(form->CursorRow(), board.rows) << board.name;
    EXPECT_EQ(form->CursorCol(), board.cols) << board.name;
    EXPECT_EQ(RingAt(*form, board.rows, board.cols), ColorBlack) << board.name;
  }
}

TEST_F(KeyboardTest, InEditModeShiftAndCtrlWorkAsWithTheMouse) {
  StartForm();
  form->Edit1Click();
  SendKey(*form, Qt::Key_Down);
  SendKey(*form, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(form->Model.Board[1][1], 10);
  SendKey(*form, Qt::Key_Space);
  EXPECT_EQ(form->Model.Board[1][1], 11);
  SendKey(*form, Qt::Key_X);
  EXPECT_EQ(form->Model.Board[1][1], 10);
  SendKey(*form, Qt::Key_End);
  SendKey(*form, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->Model.Board[1][4], Border);
}

TEST_F(KeyboardTest, F1ShowsTheRulesAndKeys) {
  StartForm();
  SendKey(*form, Qt::Key_F1);
  ASSERT_EQ(dialogs.text_windows.size(), 1u);
  EXPECT_EQ(dialogs.text_windows[0].first, "Rules and Keys");
  for (const char* part : {"exactly one number", "Ctrl+Z", "Space and X", "F2 or Enter", "H again", "Ctrl+button"})
    EXPECT_NE(dialogs.text_windows[0].second.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace vardeko::ui::testing
