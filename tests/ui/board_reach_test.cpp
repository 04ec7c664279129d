// Boards larger than the screen scroll, every cell can be pressed, and the
// bookmark buttons stay usable; narrow boards get a window as wide as the
// menu bar and the status panels need.
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QToolButton>

#include "ui/qt/qt_controls.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using ReachTest = WindowTest;

// Builds a puzzle file without clues: the two sizes on their own lines, then the rows.
// EmptyPuzzle(2, 3) gives "2\n3\n---\n---\n".
std::string EmptyPuzzle(int rows, int cols) {
  std::string text = std::to_string(rows) + "\n" + std::to_string(cols) + "\n";
  for (int r = 0; r < rows; ++r) text += std::string(static_cast<std::size_t>(cols), '-') + "\n";
  return text;
}

// The cast is unchecked: it relies on the fixture giving the form a Qt window.
QtMainWindow& Window(TMainForm& form) { return static_cast<QtMainWindow&>(form.Window()); }

// A real press on a cell once it has been scrolled into view: it lands only
// where the board area shows it.
void PressVisibleCell(TMainForm& form, Qt::MouseButton button, int row, int col) {
  const int s = 20 * form.CellScale;
  // Centre of the cell in board view coordinates. With BoardLeft 23 and scale 1, column 2 gives x
  // = 23 + 20 + 10 = 53.
  const QPoint at(form.BoardLeft + (col - 1) * s + s / 2, form.BoardTop + (row - 1) * s + s / 2);
  form.Window().EnsureVisible(at.x() - s / 2, at.y() - s / 2, s, s);
  // Lets pending scroll and layout events run, so that visibleRegion reflects the new position.
  QCoreApplication::processEvents();
  QtBoardView* view = Window(form).BoardView();
  // A failed ASSERT leaves this helper but not the calling test, which goes on to its own checks.
  ASSERT_TRUE(view->visibleRegion().contains(at)) << row << "," << col;
  QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
}

// The buttons' middle can be brought into view and clicked.
void ExpectButtonUsable(TMainForm& form, SpeedButton* button) {
  auto* widget = static_cast<QtSpeedButton*>(button)->Widget();
  const QRect box = widget->geometry();
  // The button must lie wholly inside the view, or no amount of scrolling could show it in full.
  EXPECT_TRUE(Window(form).BoardView()->rect().contains(box)) << box.x() << "," << box.y();
  form.Window().EnsureVisible(box.x(), box.y(), box.width(), box.height());
  QCoreApplication::processEvents();
  EXPECT_FALSE(widget->visibleRegion().isEmpty());
}

TEST_F(ReachTest, EveryCellOfABoardLargerThanTheScreenCanBePressed) {
  struct Case {
    int rows, cols, scale;
  };
  // One case is too tall, one too wide and one too large both ways: 50 cells at scale 3 take 50 *
  // 60 = 3000 pixels.
  for (const Case test : {Case{99, 2, 1}, Case{2, 99, 1}, Case{50, 50, 3}}) {
    SCOPED_TRACE(std::to_string(test.rows) + "x" + std::to_string(test.cols));
    // The scale reaches the form through the settings file, so it is written before the new form
    // starts.
    WriteTestSettings(work_dir, test.scale);
    form.reset();
    StartForm();
    OpenPuzzle(WritePuzzle("big.vdk", EmptyPuzzle(test.rows, test.cols)));
    ASSERT_EQ(form->Model.Rows, test.rows);
    // The far corner comes first and (1, 1) second, so the view has to scroll out and back again.
    PressVisibleCell(*form, Qt::RightButton, test.rows, test.cols);
    EXPECT_EQ(form->Model.Board[test.rows][test.cols], Water);
    PressVisibleCell(*form, Qt::LeftButton, 1, 1);
    EXPECT_EQ(form->Model.Board[1][1], Land);
    ExpectButtonUsable(*form, form->SBCopy);
    ExpectButtonUsable(*form, form->SBPaste);
    // Copy bookmarks the Land mark at (1, 1), undo removes it from the board, and paste must bring
    // it back. This shows that both button clicks reach their commands.
    static_cast<QtSpeedButton*>(form->SBCopy)->Widget()->click();
    form->Undo1Click();
    EXPECT_EQ(form->Model.Board[1][1], Empty);
    static_cast<QtSpeedButton*>(form->SBPaste)->Widget()->click();
    EXPECT_EQ(form->Model.Board[1][1], Land);
  }
}

TEST_F(ReachTest, CtrlWheelZoomsKeepingTheCellUnderThePointerInView) {
  StartForm();
  OpenPuzzle(WritePuzzle("zoom.vdk", EmptyPuzzle(30, 30)));
  QtBoardView* view = Window(*form).BoardView();
  // Centre of cell (30, 30) at scale 1: 29 cells of 20 pixels lie before it, and 10 more reach its
  // middle.
  const QPoint last(form->BoardLeft + 29 * 20 + 10, form->BoardTop + 29 * 20 + 10);
  // An angle delta of 120 is one wheel notch, which should raise the scale by one step.
  QWheelEvent wheel(last, view->mapToGlobal(last), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view, &wheel);
  EXPECT_EQ(form->CellScale, 2);
  EXPECT_EQ(form->Settings.SettingsMemo.Line(6), "Size=2");
  QCoreApplication::processEvents();
  // At scale 2 the same cell is centred 29 * 40 + 20 = 1180 pixels into the board. BoardLeft and
  // BoardTop are read again because the margins can change with the scale.
  const QPoint cell(form->BoardLeft + 29 * 40 + 20, form->BoardTop + 29 * 40 + 20);
  EXPECT_TRUE(view->visibleRegion().contains(cell));
}

TEST_F(ReachTest, ABoardThatFitsKeepsItsSizeAndShowsNoScrollBar) {
  StartForm();
  OpenPuzzle(WritePuzzle("fits.vdk", EmptyPuzzle(10, 10)));
  // Ten columns plus two cells' worth of margin make 240 pixels, and a fixed 15 brings the width
  // to 255. The height follows the same pattern with 71, giving 311.
  EXPECT_EQ(form->Window().Width(), 12 * 20 + 15);
  EXPECT_EQ(form->Window().Height(), 12 * 20 + 71);
  EXPECT_FALSE(Window(*form).ScrollArea()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(Window(*form).ScrollArea()->verticalScrollBar()->isVisible());
}

TEST_F(ReachTest, ANarrowBoardGetsTheWholeMenuBarAndItsBoardCentred) {
  StartForm();
  OpenPuzzle(WritePuzzle("narrow.vdk", EmptyPuzzle(2, 2)));
  QMenuBar* bar = Window(*form).Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(Window(*form).BoardView()->width(), bar->sizeHint().width());
  // A menu that the bar has no room for would have an empty rectangle here.
  for (QAction* menu : bar->actions()) EXPECT_FALSE(bar->actionGeometry(menu).isEmpty()) << menu->text().toStdString();
  // Space to the right of the two 20-pixel columns. It may differ from BoardLeft by up to 10
  // pixels and still count as centred.
  const int right_margin = form->Window().Width() - 8 - (form->BoardLeft + 2 * 20);
  EXPECT_NEAR(form->BoardLeft, right_margin, 10);
}

}  // namespace
}  // namespace vardeko::ui::testing
