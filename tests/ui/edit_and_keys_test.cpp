#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/qt/qt_key_codes.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using EditTest = WindowTest;
using KeyTest = WindowTest;

TEST_F(EditTest, PressesChangeTheCodeByButtonAndShift) {
  StartForm();
  form->Edit1Click();
  struct Case {
    Cell before;
    MouseButton button;
    ShiftState shift;
    Cell after;
  };
  const ShiftState plain{};
  const ShiftState shift{true, false};
  const ShiftState ctrl{false, true};
  const Case cases[] = {
      {Empty, MouseButton::Left, plain, 1},     {1, MouseButton::Right, plain, Empty},
      {Empty, MouseButton::Right, plain, Empty}, {99, MouseButton::Left, plain, 99},
      {95, MouseButton::Left, shift, 99},       {7, MouseButton::Right, shift, Empty},
      {Border, MouseButton::Left, shift, 7},    {Water, MouseButton::Left, shift, 9},
      {Land, MouseButton::Left, shift, 8},      {Border, MouseButton::Left, plain, Empty},
      {Water, MouseButton::Right, plain, Empty}, {5, MouseButton::Middle, plain, 5},
      {5, MouseButton::Left, ctrl, Border},     {Border, MouseButton::Right, ctrl, Empty},
      {Empty, MouseButton::Middle, ctrl, Empty},
  };
  for (const Case& c : cases) {
    Hand().Model.Board[2][2] = c.before;
    Press(c.button, 2, 2, c.shift);
    EXPECT_EQ(form->Model.Board[2][2], c.after) << "from " << c.before;
  }
  EXPECT_TRUE(dialogs.ok_cancel_texts.empty());
}

TEST_F(EditTest, NoNumberNextToAClueButBordersAnywhere) {
  StartForm();
  form->Edit1Click();
  Press(MouseButton::Left, 2, 2);
  ASSERT_EQ(form->Model.Board[2][2], 1);
  const QImage before = BoardImage();
  // Both cells touch the 1 just made, so a plain and a Shift press are refused. The image
  // comparison also rules out a stray repaint.
  Press(MouseButton::Left, 2, 3);
  Press(MouseButton::Left, 1, 2, {true, false});
  EXPECT_EQ(form->Model.Board[2][3], Empty);
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  EXPECT_EQ(BoardImage(), before);
  Press(MouseButton::Left, 2, 3, {false, true});
  EXPECT_EQ(form->Model.Board[2][3], Border);
  EXPECT_EQ(CellColor(2, 3), kBorder);
  // Ctrl on the clue itself: Border, then Empty; the number is gone.
  Press(MouseButton::Right, 2, 2, {false, true});
  EXPECT_EQ(form->Model.Board[2][2], Border);
  Press(MouseButton::Right, 2, 2, {false, true});
  EXPECT_EQ(form->Model.Board[2][2], Empty);
  EXPECT_EQ(CellColor(2, 2), kEmpty);
}

TEST_F(KeyTest, ZoomStaysWithinOneToFiveAndUpdatesTheSizeLine) {
  StartForm();
  // Four steps lead from scale 1 to the upper limit 5, alternating between the keypad key and the
  // main one.
  for (int key : {vk::Add, vk::OemPlus, vk::Add, vk::OemPlus}) form->FormKeyDown(key);
  EXPECT_EQ(form->CellScale, 5);
  EXPECT_EQ(form->Settings.SettingsMemo.Line(6), "Size=5");
  const int width = form->Window().Width();
  form->FormKeyDown(vk::Add);
  EXPECT_EQ(form->CellScale, 5);
  EXPECT_EQ(form->Window().Width(), width);
  EXPECT_EQ(form->Settings.SettingsMemo.Line(6), "Size=5");
  // Four of the six presses go from 5 down to 1, and the last two must do nothing.
  for (int i = 0; i < 6; ++i) form->FormKeyDown(i % 2 ? vk::Subtract : vk::OemMinus);
  EXPECT_EQ(form->CellScale, 1);
  EXPECT_EQ(form->Settings.SettingsMemo.Line(6), "Size=1");
  // The test board has 4 columns, so at scale 1 the width is (4 + 2) * 20 + 15 = 135.
  EXPECT_EQ(form->Window().Width(), 135);
}

TEST_F(KeyTest, ZoomWithoutASizeLineStillZooms) {
  // The file has to be gone before the form starts. Zooming must then neither fail for want of a
  // size line nor add one.
  std::filesystem::remove(work_dir / "settings.ini");
  StartForm();
  form->FormKeyDown(vk::Add);
  EXPECT_EQ(form->CellScale, 2);
  EXPECT_EQ(form->Settings.SettingsMemo.Count(), 0u);
}

TEST_F(KeyTest, RestartSolutionAndModeKeysDependOnTheMode) {
  StartForm();
  OpenPuzzle(WritePuzzle("keys.vdk", "2\n2\n1-\n--\nsolution\n1*\n**\n"));
  Press(MouseButton::Right, 1, 2);
  form->FormKeyDown(vk::F2);  // restart
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  Press(MouseButton::Right, 1, 2);
  form->FormKeyDown(vk::Enter);  // Enter restarts in Play mode too
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  form->FormKeyDown(vk::S);  // the stored solution, finished or not
  EXPECT_EQ(form->Model.Board, form->Model.SolutionGrid);
  EXPECT_EQ(CellColor(2, 2), kWater);
  form->FormKeyDown(vk::E);
  EXPECT_EQ(form->Mode, EditMode);
  for (int key : {vk::E, vk::F2, vk::S, 65}) {
    form->FormKeyDown(key);
    EXPECT_EQ(form->Mode, EditMode) << key;
  }
  Hand().Model.Board[2][2] = 3;
  form->FormKeyDown(vk::F2);
  EXPECT_EQ(form->Model.Board[2][2], 3);  // no restart in Edit mode
  form->FormKeyDown(vk::Enter);
  EXPECT_EQ(form->Mode, PlayMode);
  // S without a stored solution does nothing (Edit mode forgot it).
  const CellGrid board = form->Model.Board;
  form->FormKeyDown(vk::S);
  EXPECT_EQ(form->Model.Board, board);
}

TEST_F(KeyTest, QtKeysReachTheFormAsVirtualKeyCodes) {
  struct Case {
    int qt_key;
    bool keypad;
    int virtual_key;
  };
  // The keypad flag separates codes for the same character: plus is 107 on the keypad and 187
  // elsewhere. The equals key shares 187, so zooming in needs no Shift. A key without a mapping
  // gives 0.
  for (const Case& c : {Case{Qt::Key_Plus, true, 107}, Case{Qt::Key_Plus, false, 187}, Case{Qt::Key_Equal, false, 187},
                        Case{Qt::Key_Minus, true, 109}, Case{Qt::Key_Minus, false, 189}, Case{Qt::Key_F2, false, 113},
                        Case{Qt::Key_Return, false, 13}, Case{Qt::Key_Enter, true, 13}, Case{Qt::Key_S, false, 83},
                        Case{Qt::Key_E, false, 69}, Case{Qt::Key_F3, false, 0}})
    EXPECT_EQ(VirtualKeyFromQt(c.qt_key, c.keypad), c.virtual_key) << c.qt_key;

  StartForm();
  auto* view = static_cast<QtMainWindow&>(form->Window()).BoardView();
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
  // sendEvent delivers the event before it returns, so the result can be checked on the next line.
  QCoreApplication::sendEvent(view, &plus);
  EXPECT_EQ(form->CellScale, 2);
  QKeyEvent lower_e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
  QCoreApplication::sendEvent(view, &lower_e);
  EXPECT_EQ(form->Mode, EditMode);
}

}  // namespace
}  // namespace vardeko::ui::testing
