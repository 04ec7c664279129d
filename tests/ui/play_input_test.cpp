#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include "ui/qt/qt_main_window.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using PlayTest = WindowTest;

TEST_F(PlayTest, HitTestFollowsTheCellPitchAndIgnoresPressesOffTheBoard) {
  WriteTestSettings(work_dir, 2);
  StartForm();
  form->FormKeyDown(vk::OemPlus);
  form->FormKeyDown(vk::OemMinus);  // fitted at scale 2
  ASSERT_EQ(form->BoardLeft, 43);
  ASSERT_EQ(form->BoardTop, 43);
  form->Edit1Click();  // a left press in Edit mode makes a clue 1 where it lands
  struct Case {
    int x, y, row, col;
  };
  for (const Case& c : {Case{43, 43, 1, 1}, Case{82, 43, 1, 1}, Case{83, 43, 1, 2}, Case{42, 43, 0, 0},
                        Case{43, 42, 0, 0}, Case{43 + 159, 43 + 159, 4, 4}, Case{43 + 160, 50, 0, 0},
                        Case{50, 43 + 160, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const CellGrid before = form->Model.Board;
    form->FormMouseDown(MouseButton::Left, {}, c.x, c.y);
    CellGrid expected = before;
    if (c.row) expected[c.row][c.col] = 1;
    EXPECT_EQ(form->Model.Board, expected);
    Hand().Model.Board = before;
  }
}

// A refused mark changes no cell; it says why until the next press or key,
// and its cell flashes for a moment, then looks as before.
TEST_F(PlayTest, RefusedMarksChangeNoCellAndSayWhy) {
  StartForm();
  OpenPuzzle(WritePuzzle("refuse.vdk", "3\n3\n1-1\n---\n---\nprogress\n1-1\n**-\n*--\n"));
  const QImage before = BoardImage();
  Press(MouseButton::Left, 1, 2);
  EXPECT_EQ(form->StatusBar->Message(),
            "Refused: the island of the 1 in row 1, column 1 would join the island of the 1 in row 1, column 3.");
  Press(MouseButton::Right, 3, 2);
  EXPECT_EQ(form->StatusBar->Message(), "Refused: row 3, column 2 would close a 2 x 2 pool of water.");
  // Whole in the note as well, which a small window's message area is not.
  EXPECT_EQ(form->Window().Note(), "Refused: row 3, column 2 would close a 2 x 2 pool of water.");
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  EXPECT_EQ(form->Model.Board[3][2], Empty);
  EXPECT_FALSE(form->Undo1->Enabled());
  // The flash: a red ring inside the cell's edge.
  EXPECT_EQ(Pixel(form->BoardLeft + 20 + 3, form->BoardTop + 2 * 20 + 10), QColor(230, 30, 30));
  QElapsedTimer waited;
  waited.start();
  while (BoardImage() != before && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(BoardImage(), before);
  SendKey(*form, Qt::Key_Plus);
  EXPECT_EQ(form->StatusBar->Message(), "0:00");  // the play time again
  EXPECT_EQ(form->Window().Note(), "");
}

// A press and a drag with the right button along a row, as Qt delivers
// them: water on every cell passed, painted, and one Ctrl+Z takes it all.
TEST_F(PlayTest, ADragMarksEveryCellItPassesAsOneUndoStep) {
  StartForm();
  OpenPuzzle(WritePuzzle("drag.vdk", "3\n5\n1----\n-----\n----1\n"));
  QWidget* view = static_cast<QtMainWindow&>(form->Window()).BoardView();
  const auto at = [&](int row, int col) {
    return QPointF(form->BoardLeft + (col - 1) * 20 + 10, form->BoardTop + (row - 1) * 20 + 10);
  };
  const auto send = [&](QEvent::Type type, QPointF point, Qt::MouseButtons held) {
    QMouseEvent event(type, point, view->mapToGlobal(point), Qt::RightButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  };
  send(QEvent::MouseButtonPress, at(1, 2), Qt::RightButton);
  for (int col = 3; col <= 5; ++col) send(QEvent::MouseMove, at(1, col), Qt::RightButton);
  send(QEvent::MouseButtonRelease, at(1, 5), Qt::NoButton);
  send(QEvent::MouseMove, at(2, 5), Qt::NoButton);  // no button: no drag
  for (int col = 2; col <= 5; ++col) {
    EXPECT_EQ(form->Model.Board[1][col], Water) << col;
    EXPECT_EQ(CellColor(1, col), kWater) << col;
  }
  EXPECT_EQ(form->Model.Board[2][5], Empty);
  SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
  for (int col = 2; col <= 5; ++col) EXPECT_EQ(CellColor(1, col), kEmpty) << col;
  EXPECT_FALSE(form->Undo1->Enabled());
}

TEST_F(PlayTest, PressesByButtonAndCell) {
  StartForm();
  OpenPuzzle(WritePuzzle("rules.vdk", "3\n3\n3--\n---\n--#\n"));
  struct Case {
    const char* what;
    MouseButton button;
    int row, col;
    Cell expected;
  };
  // The cases run in this order on one board, and several start from the mark left by the one
  // before: (2,2) goes from Empty to Water, Empty, Water and Empty. Moving a row changes what
  // later rows expect. Either button clears an existing mark instead of turning it into the other
  // kind.
  const Case cases[] = {
      {"left on Empty beside a clue", MouseButton::Left, 1, 2, Land},
      {"left on Land", MouseButton::Left, 1, 2, Empty},
      {"right on Empty", MouseButton::Right, 2, 2, Water},
      {"left on Water", MouseButton::Left, 2, 2, Empty},
      {"right on Empty again", MouseButton::Right, 2, 2, Water},
      {"right on Water", MouseButton::Right, 2, 2, Empty},
      {"left on a clue", MouseButton::Left, 1, 1, 3},
      {"right on a clue", MouseButton::Right, 1, 1, 3},
      {"left on Border", MouseButton::Left, 3, 3, Border},
      {"middle on Empty", MouseButton::Middle, 2, 1, Empty},
  };
  for (const Case& c : cases) {
    Press(c.button, c.row, c.col);
    EXPECT_EQ(form->Model.Board[c.row][c.col], c.expected) << c.what;
  }
  EXPECT_TRUE(dialogs.ok_cancel_texts.empty());
}

TEST_F(PlayTest, IslandsTakeTheirStatusColourAsTheyGrowAndSplit) {
  StartForm();
  OpenPuzzle(WritePuzzle("grow.vdk", "3\n3\n3--\n---\n---\n"));
  EXPECT_EQ(CellColor(1, 1), kLand);
  Press(MouseButton::Left, 1, 2);
  EXPECT_EQ(CellColor(1, 2), kLand);
  Press(MouseButton::Left, 1, 3);
  // The third cell completes the island of the 3, so the clue and the earlier cell must change
  // colour too, not just the cell pressed.
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(CellColor(1, c), kLandFull) << c;
  // Taking out the middle splits the island; both remains are repainted.
  Press(MouseButton::Right, 1, 2);
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  EXPECT_EQ(CellColor(1, 1), kLand);
  EXPECT_EQ(CellColor(1, 2), kEmpty);
  EXPECT_EQ(CellColor(1, 3), kLand);
}

TEST_F(PlayTest, RealDoubleClickIsTwoPresses) {
  StartForm();
  OpenPuzzle(WritePuzzle("double.vdk", "2\n2\n2-\n--\n"));
  auto* view = static_cast<QtMainWindow&>(form->Window()).BoardView();
  // With 20-pixel cells, 30 across and 10 down is the middle of row 1, column 2.
  const QPoint cell(form->BoardLeft + 30, form->BoardTop + 10);
  QMouseEvent press(QEvent::MouseButtonPress, cell, view->mapToGlobal(cell), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  EXPECT_EQ(form->Model.Board[1][2], Land);
  // Qt reports the second press of a quick pair as a double click and not as a press. The view has
  // to treat it as a press as well, or fast clicking would lose every other mark.
  QMouseEvent second(QEvent::MouseButtonDblClick, cell, view->mapToGlobal(cell), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &second);
  EXPECT_EQ(form->Model.Board[1][2], Empty);
}

TEST_F(PlayTest, CompletingPressStoresTheSolutionAndOffersToSaveOnce) {
  StartForm();
  const auto path = WritePuzzle("done.vdk", "2\n2\n1-\n--\n");
  const std::string original = ReadFile(path);
  OpenPuzzle(path);
  Press(MouseButton::Right, 1, 2);
  Press(MouseButton::Right, 2, 1);
  EXPECT_TRUE(dialogs.ok_cancel_texts.empty());
  // Water on the three cells around the 1 solves this 2x2 puzzle, so the question may come only
  // with this last press.
  Press(MouseButton::Right, 2, 2);
  ASSERT_EQ(dialogs.ok_cancel_texts.size(), 1u);
  EXPECT_EQ(dialogs.ok_cancel_texts[0], "\t    Save solution?");
  EXPECT_EQ(dialogs.ok_cancel_captions[0], "Find Solution");
  EXPECT_FALSE(form->Model.Solved);
  // Cancel: the file stays as it was, the solution is kept all the same.
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_TRUE(form->HasSolution);
  EXPECT_TRUE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  // The stored solution is the board as the player completed it; the file held none.
  EXPECT_EQ(form->Model.SolutionGrid, form->Model.Board);
  // A press on a clue afterwards asks nothing again.
  Press(MouseButton::Left, 1, 1);
  EXPECT_EQ(dialogs.ok_cancel_texts.size(), 1u);
}

TEST_F(PlayTest, SavingTheSolutionRewritesTheFile) {
  StartForm();
  const auto path = WritePuzzle("save.vdk", "2\n2\n1-\n--\nprogress\n1*\n*-\n");
  OpenPuzzle(path);
  dialogs.ok_cancel_answers.push_back(true);
  Press(MouseButton::Right, 2, 2);
  // The solution takes the place of the progress part, and lines are written with CR LF although
  // the file was read with bare LF.
  EXPECT_EQ(ReadFile(path), "2\r\n2\r\n1-\r\n--\r\nsolution\r\n1*\r\n**\r\n");
}

TEST_F(PlayTest, SolvingAnEditedPuzzleAsksForAFileAndShowsItsName) {
  StartForm();
  OpenPuzzle(WritePuzzle("tiny.vdk", "2\n2\n1-\n--\n"));
  // Going into Edit mode and back keeps the clues but drops the link to the file, so saving has to
  // ask for a name.
  form->Edit1Click();
  form->Edit1Click();  // the same puzzle, now without a file
  ASSERT_EQ(form->FileName, "Unknown");
  const auto target = work_dir / "Puzzles" / "mine.vdk";
  // Two answers are needed: Ok to the question, then the path for the file dialog that follows.
  dialogs.ok_cancel_answers.push_back(true);
  dialogs.file_answers.push_back(target.string());
  Press(MouseButton::Right, 1, 2);
  Press(MouseButton::Right, 2, 1);
  Press(MouseButton::Right, 2, 2);
  ASSERT_EQ(dialogs.ok_cancel_texts.size(), 1u);
  EXPECT_EQ(dialogs.ok_cancel_texts[0], "          Save puzzle and solution?");
  EXPECT_EQ(dialogs.ok_cancel_captions[0], "Find Solution");
  EXPECT_EQ(form->FileName, target.string());
  // The caption shows only the last part of the path, while FileName keeps it whole.
  EXPECT_EQ(form->Window().Caption(), "Vardeko - mine.vdk");
  EXPECT_EQ(ReadFile(target), "2\r\n2\r\n1-\r\n--\r\nsolution\r\n1*\r\n**\r\n");
}

}  // namespace
}  // namespace vardeko::ui::testing
