// Undo and redo in the window: menu items, keys as Qt delivers them, and
// the repaint of what they take back.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include "ui/qt/qt_controls.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using UndoRedoTest = WindowTest;

QAction* ActionOf(MenuItem* item) { return static_cast<QtMenuItem*>(item)->Action(); }

// 1 . .    solved:  1 ~ o
// . . 2             ~ ~ 2
constexpr const char* kPuzzle = "2\n3\n1--\n--2\nsolution\n1*-\n**2\n";

// The marks differ from the stored solution on purpose: (2,2) joins the 2 at (2,3) into an island
// of the right size, which is painted as full, while the puzzle stays unfinished. So no save
// question may appear. Each press is one step in the history, and two presses need two undos
// before Undo is disabled.
TEST_F(UndoRedoTest, CtrlZAndCtrlYTakeMarksBackAndBringThemAgain) {
  StartForm();
  OpenPuzzle(WritePuzzle("undo.vdk", kPuzzle));
  EXPECT_FALSE(form->Undo1->Enabled());
  EXPECT_FALSE(form->Redo1->Enabled());
  Press(MouseButton::Left, 2, 2);
  Press(MouseButton::Right, 1, 3);
  EXPECT_TRUE(form->Undo1->Enabled());
  SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
  SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Model.Board[2][2], Empty);
  EXPECT_EQ(form->Model.Board[1][3], Empty);
  EXPECT_EQ(CellColor(2, 2), kEmpty);
  EXPECT_EQ(CellColor(1, 3), kEmpty);
  EXPECT_FALSE(form->Undo1->Enabled());
  EXPECT_TRUE(form->Redo1->Enabled());

  // Redo starts with the mark that was made first, the land at (2,2); the water at (1,3) needs the
  // second redo below.
  SendKey(*form, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->Model.Board[2][2], Land);
  EXPECT_EQ(CellColor(2, 2), kLandFull);  // it finishes the island of the 2 again
  EXPECT_EQ(CellColor(2, 3), kLandFull);
  SendKey(*form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo as well
  EXPECT_EQ(CellColor(1, 3), kWater);
  EXPECT_FALSE(form->Redo1->Enabled());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.ok_cancel_texts.empty());
}

// Edit mode drops the marks, the solution and the file name; Ctrl+Z brings all of
// them back, with the caption, the panels and the menus.
TEST_F(UndoRedoTest, CtrlZTakesBackTheSwitchToEditMode) {
  StartForm();
  OpenPuzzle(WritePuzzle("undo.vdk", kPuzzle));
  Press(MouseButton::Left, 2, 2);
  const CellGrid marked = form->Model.Board;
  form->StatusBar->SetMessage("something said in Play mode");
  Trigger(form->Edit1);  // the menu: no key clears the message first
  EXPECT_EQ(form->Window().Caption(), "Vardeko - Unknown");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
  EXPECT_EQ(form->StatusBar->Message(), "");
  EXPECT_TRUE(form->Undo1->Enabled());

  SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_EQ(form->Model.Board, marked);
  EXPECT_EQ(CellColor(2, 2), kLandFull);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - undo.vdk");
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Play");
  EXPECT_EQ(form->Edit1->Caption(), "Edit");
  EXPECT_TRUE(form->ShowSolution1->Enabled());
  SendKey(*form, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->Mode, EditMode);
  EXPECT_EQ(form->StatusBar->PanelText(2), "Edit");
  EXPECT_EQ(CellColor(2, 2), kEmpty);
}

TEST_F(UndoRedoTest, RestartAndShowSolutionCanBeTakenBack) {
  StartForm();
  OpenPuzzle(WritePuzzle("undo.vdk", kPuzzle));
  Press(MouseButton::Left, 2, 2);
  Press(MouseButton::Right, 1, 2);
  const CellGrid marked = form->Model.Board;
  // F2 restarts and S shows the solution. Each replaces many cells but must be a single step, so
  // one Ctrl+Z brings back both marks. The second pass relies on the undo of the first having
  // restored the board.
  for (int key : {Qt::Key_F2, Qt::Key_S}) {
    SendKey(*form, key);
    // Without this check a key that did nothing would pass the comparison after the undo.
    EXPECT_NE(form->Model.Board, marked);
    SendKey(*form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Model.Board, marked) << key;
    EXPECT_EQ(CellColor(2, 2), kLandFull);
    EXPECT_EQ(CellColor(1, 2), kWater);
  }
  // The menu items do the same as the keys.
  Trigger(form->ShowSolution1);
  Trigger(form->Undo1);
  EXPECT_EQ(form->Model.Board, marked);
  Trigger(form->Redo1);
  EXPECT_EQ(form->Model.Board, form->Model.SolutionGrid);
}

TEST_F(UndoRedoTest, ARedoThatFinishesThePuzzleShowsItCompleteWithoutAskingAgain) {
  StartForm();
  OpenPuzzle(WritePuzzle("undo.vdk", kPuzzle));
  const std::pair<int, int> water[] = {{1, 2}, {2, 1}, {2, 2}};
  for (const auto& [r, c] : water) Press(MouseButton::Right, r, c);
  Press(MouseButton::Left, 1, 3);  // ... and the puzzle is solved: the save question
  ASSERT_EQ(dialogs.ok_cancel_texts.size(), 1u);
  // Calls the form's handler directly, without a Qt event. Taking back (1,3) leaves the 2 one cell
  // short, so its clue cell returns to the plain land colour.
  form->FormKeyDown(vk::Z, {false, true, false});
  EXPECT_EQ(CellColor(1, 3), kEmpty);
  EXPECT_EQ(CellColor(2, 3), kLand);
  form->FormKeyDown(vk::Y, {false, true, false});
  EXPECT_EQ(CellColor(1, 3), kLandFull);
  EXPECT_EQ(CellColor(2, 3), kLandFull);
  // The count is still the one from the last press: a redo repaints the finished island but does
  // not ask again.
  EXPECT_EQ(dialogs.ok_cancel_texts.size(), 1u);
  EXPECT_FALSE(form->Model.Solved);
}

TEST_F(UndoRedoTest, MenuShowsTheShortcutsAndTheListedKeysStillIgnoreModifiers) {
  StartForm();
  EXPECT_EQ(ActionOf(form->Undo1)->shortcut().toString(), "Ctrl+Z");
  EXPECT_EQ(ActionOf(form->Redo1)->shortcut().toString(), "Ctrl+Y");
  OpenPuzzle(WritePuzzle("undo.vdk", kPuzzle));
  Press(MouseButton::Right, 1, 2);
  SendKey(*form, Qt::Key_F2, Qt::ControlModifier);  // still a restart
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  // The restart before it can be undone, so if this counted as undo, the water at (1,2) would come
  // back.
  SendKey(*form, Qt::Key_Z, Qt::AltModifier | Qt::ControlModifier);  // not undo
  EXPECT_EQ(form->Model.Board[1][2], Empty);
}

TEST_F(UndoRedoTest, TheTitleBarCloseIsIgnoredWhileADialogIsOpen) {
  StartForm();
  Trigger(form->About1);
  QWidget* window = static_cast<QtMainWindow&>(form->Window()).Widget();
  QCloseEvent close;
  // A close event starts out accepted, so isAccepted() turns false only if the window refuses it.
  // sendEvent delivers it before returning, which is why it can live on the stack.
  QCoreApplication::sendEvent(window, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(form->Window().Visible());
}

}  // namespace
}  // namespace vardeko::ui::testing
