// Key H and Options > Hint in the window: the outlines and the note, the
// second H that makes the step, and what a hint says instead of a step.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using HintWindowTest = WindowTest;

constexpr Color kTarget = MakeColor(230, 0, 200);
constexpr Color kReason = MakeColor(0, 190, 230);

// The middle ring of a cell's outline, and the fill in its middle.
Color RingColor(TMainForm& form, int row, int col) { return PixelInCell(form, row, col, 2, 12); }
Color CenterColor(TMainForm& form, int row, int col) { return PixelInCell(form, row, col, 10, 10); }

// 1 . .    the 1 is complete at once: its neighbours are water
// . . .
// . . 3
constexpr const char* kPuzzle = "3\n3\n1--\n---\n--3\n";

TEST_F(HintWindowTest, HOutlinesTheStepAndSaysWhyAndASecondHMakesIt) {
  StartForm();
  OpenPuzzle(WritePuzzle("hint.vdk", kPuzzle));
  const QImage before = BoardImage();
  SendKey(*form, Qt::Key_H);
  ASSERT_TRUE(form->HintShown());
  EXPECT_EQ(form->Window().Note(), "Row 1, column 2 is water: the island of the 1 in row 1, column 1 is complete.");
  EXPECT_EQ(RingColor(*form, 1, 2), kTarget);
  EXPECT_EQ(RingColor(*form, 1, 1), kReason);
  EXPECT_EQ(CenterColor(*form, 1, 2), kEmpty);  // the outline never changes the cell's colour
  EXPECT_EQ(form->Model.Board[1][2], Empty);

  SendKey(*form, Qt::Key_H);  // the same position: the step is made
  EXPECT_EQ(form->Model.Board[1][2], Water);
  EXPECT_FALSE(form->HintShown());
  EXPECT_EQ(form->Window().Note(), "");
  EXPECT_EQ(CellColor(1, 2), kWater);
  EXPECT_EQ(RingColor(*form, 1, 1), kLandFull);  // outlines gone
  form->FormKeyDown(vk::Z, {false, true, false});  // one step to undo
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  EXPECT_EQ(BoardImage(), before);
}

TEST_F(HintWindowTest, AnyPressOrKeyClearsTheOutlines) {
  StartForm();
  OpenPuzzle(WritePuzzle("hint.vdk", kPuzzle));
  Trigger(form->Hint1);
  ASSERT_TRUE(form->HintShown());
  form->FormKeyDown(vk::OemPlus);
  EXPECT_FALSE(form->HintShown());
  EXPECT_NE(RingColor(*form, 1, 2), kTarget);
  Trigger(form->Hint1);
  Press(MouseButton::Right, 3, 1);  // a press elsewhere; the next H is a first one again
  EXPECT_FALSE(form->HintShown());
  EXPECT_EQ(form->Window().Note(), "");
  Trigger(form->Hint1);
  EXPECT_TRUE(form->HintShown());
  EXPECT_EQ(form->Model.Board[1][2], Empty);
}

// The note is part of the window: wherever the board scrolls to, it stays
// whole inside the window, below the menu bar.
TEST_F(HintWindowTest, TheNoteStaysInsideTheWindowAsTheBoardScrolls) {
  WriteTestSettings(work_dir, 3);
  StartForm();
  OpenPuzzle(WritePuzzle("hint.vdk", kPuzzle));
  auto& window = static_cast<QtMainWindow&>(form->Window());
  window.Widget()->resize(150, 160);  // far smaller than the board: it scrolls both ways
  ProcessEvents();
  SendKey(*form, Qt::Key_H);
  ProcessEvents();
  QLabel* note = window.NoteLabel();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(note->window(), window.Widget());
  const QRect room = window.Widget()->rect().adjusted(0, window.Widget()->findChild<QMenuBar*>()->height(), 0, 0);
  QScrollBar* across = window.ScrollArea()->horizontalScrollBar();
  QScrollBar* down = window.ScrollArea()->verticalScrollBar();
  ASSERT_GT(across->maximum(), 0);
  ASSERT_GT(down->maximum(), 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {across->maximum(), down->maximum()}, {across->maximum(), 0}}) {
    across->setValue(x);
    down->setValue(y);
    ProcessEvents();
    EXPECT_TRUE(room.contains(note->geometry())) << x << "," << y;
  }
  // Scrolled back to the start, the note is by its cell again: under the
  // decided cell's column, just below the row.
  across->setValue(0);
  down->setValue(0);
  const QPoint cell = window.BoardView()->mapTo(window.Widget(), QPoint(form->BoardLeft + 60, form->BoardTop + 60));
  EXPECT_EQ(note->x(), std::min(cell.x(), room.right() + 1 - note->width()));
}

TEST_F(HintWindowTest, AWrongMarkComesFirstAndTheSecondHRightsIt) {
  StartForm();
  OpenPuzzle(WritePuzzle("hint.vdk", kPuzzle));
  Press(MouseButton::Left, 3, 2);  // should be land...
  Press(MouseButton::Right, 3, 2);
  Press(MouseButton::Right, 3, 2);
  Press(MouseButton::Left, 2, 1);  // wrong: the 1 is complete
  ASSERT_EQ(form->Model.Board[2][1], Empty);  // refused: it would join the 1
  Press(MouseButton::Right, 2, 3);              // wrong: part of the 3's island
  ASSERT_EQ(form->Model.Board[2][3], Water);
  SendKey(*form, Qt::Key_H);
  EXPECT_EQ(form->Window().Note(), "Row 2, column 3 should be land.");
  EXPECT_EQ(RingColor(*form, 2, 3), kTarget);
  SendKey(*form, Qt::Key_H);
  EXPECT_EQ(form->Model.Board[2][3], Land);
}

TEST_F(HintWindowTest, APuzzleWithoutExactlyOneSolutionGivesNoStep) {
  StartForm();
  OpenPuzzle(WritePuzzle("two.vdk", "2\n2\n2-\n--\n"));
  SendKey(*form, Qt::Key_H);
  EXPECT_EQ(form->Window().Note().rfind("This puzzle has more than one solution.", 0), 0u) << form->Window().Note();
  SendKey(*form, Qt::Key_H);
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);  // nothing to make
  form->Edit1Click();
  EXPECT_FALSE(form->Hint1->Enabled());
}

}  // namespace
}  // namespace vardeko::ui::testing
