// Key H and Options > Hint in the window: the outlines and the note, the
// second H that makes the step, and what a hint says instead of a step.
#include <QApplication>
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

// . . . . .    where the rules alone stop, a trial decides row 3,
// . . . . .    column 5 through a chain of 3 links
// 6 . . . .
// . . 2 . .
// 1 . . . 3
constexpr const char* kTrialPuzzle = "5\n5\n-----\n-----\n6----\n--2--\n1---3\n";

// Plays the hints that need no trial, H and H again, until the next hint
// is a trial's; then its first note is up.
void PlayUpToTheTrial(TMainForm& form) {
  for (int presses = 0; presses < 100; ++presses) {
    SendKey(form, Qt::Key_H);
    if (form.Window().Note().rfind("Suppose", 0) == 0) return;
    SendKey(form, Qt::Key_H);
  }
  FAIL() << "no trial hint came";
}

// Whether the note covers a cell of the board.
bool NoteCovers(TMainForm& form, int row, int col) {
  auto& window = static_cast<QtMainWindow&>(form.Window());
  const int s = 20 * form.CellScale;
  const QRect cell(window.BoardView()->mapTo(window.Widget(), QPoint(form.BoardLeft + (col - 1) * s,
                                                                      form.BoardTop + (row - 1) * s)),
                   QSize(s, s));
  return window.NoteLabel()->isVisible() && window.NoteLabel()->geometry().intersects(cell);
}

TEST_F(HintWindowTest, EachHStepsThroughATrialsChainAndTheLastPlacesItsMarkAsOneStep) {
  WriteTestSettings(work_dir, 3);  // room for the whole note beside the cells it keeps clear of
  StartForm();
  OpenPuzzle(WritePuzzle("trial.vdk", kTrialPuzzle));
  PlayUpToTheTrial(*form);
  const OfferedHint offer = *form->GetGame().HintOnOffer();
  ASSERT_TRUE(offer.trial);
  ASSERT_EQ(offer.cell, (HintCell{3, 5}));
  ASSERT_EQ(offer.chain.size(), 3u);
  const CellGrid stuck = form->Model.Board;
  EXPECT_EQ(form->Window().Note(), offer.NoteText() + "\nH: step 1 of 3.");
  // The supposed cell is outlined, its supposed value (water) faint inside;
  // so are the cells where the rule then breaks.
  EXPECT_EQ(RingColor(*form, 3, 5), kTarget);
  const Color supposed = CenterColor(*form, 3, 5);
  EXPECT_NE(supposed, kEmpty);
  EXPECT_GT(BlueOf(supposed), RedOf(supposed));
  for (const HintCell& cell : offer.broken_cells)
    if (!(cell == offer.cell)) {
      EXPECT_EQ(RingColor(*form, cell.row, cell.col), MakeColor(230, 30, 30));
    }

  for (std::size_t k = 1; k <= offer.chain.size(); ++k) {
    SendKey(*form, Qt::Key_H);
    const game::HintLink& link = offer.chain[k - 1];
    EXPECT_EQ(form->Window().Note().rfind(std::to_string(k) + ". " + link.sentence, 0), 0u) << form->Window().Note();
    // The newest link ringed, the one before it no more; each drawn faintly.
    EXPECT_EQ(RingColor(*form, link.cell.row, link.cell.col), kReason);
    if (k > 1) {
      EXPECT_NE(RingColor(*form, offer.chain[k - 2].cell.row, offer.chain[k - 2].cell.col), kReason);
    }
    EXPECT_NE(PixelInCell(*form, link.cell.row, link.cell.col, 16, 16), kEmpty);
    EXPECT_EQ(form->Model.Board, stuck);  // nothing placed while stepping
    // The note covers none of the cells the hint marks.
    EXPECT_FALSE(NoteCovers(*form, offer.cell.row, offer.cell.col));
    for (std::size_t shown = 0; shown < k; ++shown)
      EXPECT_FALSE(NoteCovers(*form, offer.chain[shown].cell.row, offer.chain[shown].cell.col));
    for (const HintCell& cell : offer.broken_cells) EXPECT_FALSE(NoteCovers(*form, cell.row, cell.col));
  }
  EXPECT_NE(form->Window().Note().find("so row 3, column 5 is land.\nH: mark it."), std::string::npos)
      << form->Window().Note();

  SendKey(*form, Qt::Key_H);
  EXPECT_EQ(form->Model.Board[3][5], Land);
  EXPECT_FALSE(form->HintShown());
  EXPECT_EQ(form->Window().Note(), "");
  for (const game::HintLink& link : offer.chain) EXPECT_EQ(CellColor(link.cell.row, link.cell.col), kEmpty);
  SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Model.Board, stuck);
}

TEST_F(HintWindowTest, AnyOtherKeyEndsTheChainWithNothingPlaced) {
  WriteTestSettings(work_dir, 3);
  StartForm();
  OpenPuzzle(WritePuzzle("trial.vdk", kTrialPuzzle));
  PlayUpToTheTrial(*form);
  const CellGrid stuck = form->Model.Board;
  SendKey(*form, Qt::Key_H);
  SendKey(*form, Qt::Key_Right);
  EXPECT_FALSE(form->HintShown());
  EXPECT_EQ(form->Window().Note(), "");
  EXPECT_EQ(form->Model.Board, stuck);
  SendKey(*form, Qt::Key_H);  // asked again: the idea first, as before
  EXPECT_EQ(form->Window().Note().rfind("Suppose row 3, column 5 were water", 0), 0u) << form->Window().Note();
}

// A window too small for the whole note beside the cells it keeps clear
// of: the note says the start of its sentence and "more...", and still
// what H does next.
TEST_F(HintWindowTest, InASmallWindowTheNoteShortensRatherThanCoverTheHintsCells) {
  StartForm();
  OpenPuzzle(WritePuzzle("trial.vdk", kTrialPuzzle));
  static_cast<QtMainWindow&>(form->Window()).Widget()->resize(140, 150);  // rows 2 and 3 marked: no room above or below them for all of it
  ProcessEvents();
  PlayUpToTheTrial(*form);
  const std::string note = form->Window().Note();
  EXPECT_EQ(note.rfind("Suppose", 0), 0u) << note;
  EXPECT_NE(note.find(" more...\nH: step 1 of 3."), std::string::npos) << note;
  const OfferedHint& offer = *form->GetGame().HintOnOffer();
  EXPECT_FALSE(NoteCovers(*form, offer.cell.row, offer.cell.col));
  for (const HintCell& cell : offer.broken_cells) EXPECT_FALSE(NoteCovers(*form, cell.row, cell.col));
}

// The note goes while the player is at another window and comes back with
// the game's; the hint stays on offer meanwhile.
TEST_F(HintWindowTest, TheNoteHidesWhileTheWindowIsInactive) {
  StartForm();
  OpenPuzzle(WritePuzzle("hint.vdk", kPuzzle));
  SendKey(*form, Qt::Key_H);
  auto& window = static_cast<QtMainWindow&>(form->Window());
  ASSERT_TRUE(window.NoteLabel()->isVisible());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.NoteLabel()->isVisible());
  EXPECT_TRUE(form->HintShown());
  other.hide();
  ProcessEvents();  // the game's window active again
  EXPECT_TRUE(window.NoteLabel()->isVisible());
  EXPECT_EQ(form->Window().Note(), "Row 1, column 2 is water: the island of the 1 in row 1, column 1 is complete.");
}

}  // namespace
}  // namespace vardeko::ui::testing
