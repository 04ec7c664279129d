#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/version.h"
#include "ui/dialogs/about_form.h"
#include "ui/dialogs/option_form.h"
#include "ui/platform/spin_edit_value.h"
#include "ui/qt/qt_dialog_form.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kTeal = MakeColor(0, 128, 128);

class DialogTest : public WindowTest {
 protected:
  TOptionForm& Options() { return *form->OptionForm; }
  TAboutForm& About() { return *form->AboutForm; }

  // The close button of a dialog's title bar.
  static void CloseByTitleBar(DialogForm& dialog) {
    // The cast holds only for dialogs built by the Qt toolkit. The window handle is null until Qt
    // has created a native window, so the dialog must have been shown before. Closing that handle
    // makes Qt deliver a close event, a route that uses neither dialog button.
    QWidget* widget = static_cast<QtDialogForm&>(dialog).Widget();
    ASSERT_NE(widget->windowHandle(), nullptr);
    widget->windowHandle()->close();
  }

  // The ways out of a dialog, by name.
  static void Leave(DialogForm& dialog, Button& ok, Button* cancel, const std::string& how) {
    // Any name other than "ok" and "cancel" ends at the title bar, so a misspelt name would
    // quietly test that route. The cancel pointer is followed only for "cancel" and may be null
    // otherwise.
    if (how == "ok") Click(dialog, ok);
    else if (how == "cancel") Click(dialog, *cancel);
    else CloseByTitleBar(dialog);
  }

  // Clicks the dialog's button with that caption as the mouse does.
  static void Click(DialogForm& dialog, const Button& button) {
    QWidget* widget = static_cast<QtDialogForm&>(dialog).Widget();
    // Takes the first button whose text equals the caption and returns at once, so the failure
    // below is reached only when none matched. Clicking the widget also tests that its signal is
    // connected, which calling the handler directly does not.
    for (QPushButton* b : widget->findChildren<QPushButton*>())
      if (b->text().toStdString() == button.Caption()) return b->click();
    FAIL() << "no button " << button.Caption();
  }
};

TEST(SpinEditValueTest, TypedTextBecomesANumberWithinTheLimits) {
  // The limits are 2 and 99. Outer spaces and a plus sign are accepted, and numbers out of range
  // go to the nearer limit, even when they are too long for an int: twenty nines give 99, the same
  // with a minus give 2. Text that is not wholly a number, such as "12abc" or "4 5", gives the
  // lower limit and not its leading digits.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"7", 7},   {" 12 ", 12}, {"150", 99}, {"99999999999999999999", 99}, {"1", 2},
               {"0", 2},   {"-5", 2},    {"", 2},     {"abc", 2},                   {"12abc", 2},
               {"+", 2},   {"+40", 40},  {"4 5", 2},  {"-99999999999999999999", 2}};
  for (const Case& c : cases) EXPECT_EQ(SpinEditValue(c.text, 2, 99), c.value) << '"' << c.text << '"';
}

TEST_F(DialogTest, SettingsOkAppliesTheColoursAtOnceAndLeavesThePuzzle) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", "3\r\n3\r\n2--\r\n--#\r\n--1\r\nsolution\r\n2-*\r\n**#\r\n**1\r\n"));
  // A mark that the file does not hold makes the board differ from the freshly opened puzzle, so
  // the comparison after Ok would notice a reload or a restart.
  Press(MouseButton::Right, 2, 1);
  ASSERT_EQ(form->Model.Board[2][1], Water);
  const CellGrid board = form->Model.Board;
  const std::string file_name = form->FileName;

  Trigger(form->Settings1);
  EXPECT_FALSE(form->Window().Enabled());
  EXPECT_TRUE(Options().Form().Visible());
  EXPECT_EQ(Options().Form().Caption(), "Settings");
  // The size fields only show the size.
  EXPECT_FALSE(Options().CSpinEdit1->Enabled());
  EXPECT_EQ(Options().CSpinEdit1->Value(), 3);
  EXPECT_EQ(Options().CSpinEdit2->Value(), 3);
  EXPECT_EQ(Options().PEmpty->GetColor(), kEmpty);
  EXPECT_EQ(Options().PFon->GetColor(), kFon);

  // Answers are used in the order the chooser opens: red goes to the empty cells and teal to the
  // water.
  dialogs.color_answers = {kRed, kTeal};
  Options().PEmptyMouseDown(MouseButton::Left, {}, 5, 5);
  Options().PWaterMouseDown(MouseButton::Right, {}, 5, 5);  // any button opens the chooser
  Options().CSpinEdit1->SetText("7");  // ignored: not the New Puzzle use
  Options().Button1Click();

  EXPECT_TRUE(form->Window().Enabled());
  EXPECT_FALSE(Options().Form().Visible());
  EXPECT_EQ(form->Settings.ColorEmpty, kRed);
  EXPECT_EQ(form->Settings.ColorWater, kTeal);
  EXPECT_EQ(form->Settings.ColorLand, kLand);
  // Cell (1,2) was left empty and (2,1) was marked as water, so these two show both new colours on
  // the board without any further press.
  EXPECT_EQ(CellColor(1, 2), kRed);
  EXPECT_EQ(CellColor(2, 1), kTeal);
  // The settings text writes blue first and red last. Red (255, 0, 0) becomes 0x0000FF, and teal
  // (0, 128, 128) becomes 0x808000.
  EXPECT_EQ(form->Settings.SettingsMemo.Line(0), "Empty=0x0000FF");
  EXPECT_EQ(form->Settings.SettingsMemo.Line(3), "Water=0x808000");
  EXPECT_EQ(form->Settings.SettingsMemo.Line(6), "Size=1");
  EXPECT_EQ(form->Model.Board, board);
  EXPECT_EQ(form->Model.Rows, 3);
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_EQ(form->FileName, file_name);
  EXPECT_TRUE(form->HasSolution);
}

TEST_F(DialogTest, CancelAndTitleBarCloseApplyNothing) {
  for (const std::string how : {"cancel", "title bar"}) {
    SCOPED_TRACE(how);
    StartForm();
    Trigger(form->New1);
    ASSERT_TRUE(Options().CSpinEdit1->Enabled());
    dialogs.color_answers = {kRed};
    Options().PLandMouseDown(MouseButton::Left, {}, 1, 1);
    EXPECT_EQ(Options().PLand->GetColor(), kRed);
    Options().CSpinEdit1->SetValue(9);
    // By now the dialog holds a red land colour and a row count of 9, so a route that wrongly
    // applied the fields would show in the checks below.
    Leave(Options().Form(), *Options().Button1, Options().Button2, how);
    ProcessEvents();

    EXPECT_FALSE(Options().Form().Visible());
    EXPECT_TRUE(form->Window().Enabled());
    // The size fields must be disabled again on every way out. If they stayed enabled, the next Ok
    // from Settings would count as New Puzzle and replace the board.
    EXPECT_FALSE(Options().CSpinEdit1->Enabled());
    EXPECT_FALSE(Options().CSpinEdit2->Enabled());
    EXPECT_EQ(form->Settings.ColorLand, kLand);
    EXPECT_EQ(form->Model.Rows, 4);
    // Reopening shows the colours in use again; Ok then makes no puzzle.
    Trigger(form->Settings1);
    EXPECT_EQ(Options().PLand->GetColor(), kLand);
    EXPECT_EQ(Options().CSpinEdit1->Value(), 4);
    Options().Button1Click();
    EXPECT_EQ(form->Model.Rows, 4);
    // The row count alone could not tell the old puzzle from a new one of 4 rows. The mode can,
    // since making a puzzle switches to Edit mode.
    EXPECT_EQ(form->Mode, PlayMode);
    form.reset();
  }
}

TEST_F(DialogTest, NewPuzzleMakesAnEmptyPuzzleInEditMode) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", "3\r\n3\r\n2--\r\n--#\r\n--1\r\nsolution\r\n2-*\r\n**#\r\n**1\r\n"));
  form->SBCopyClick();
  Trigger(form->New1);
  Options().CSpinEdit1->SetText("3");
  Options().CSpinEdit2->SetText("5");
  dialogs.color_answers = {kTeal};
  Options().PFonMouseDown(MouseButton::Middle, {}, 1, 1);
  Click(Options().Form(), *Options().Button1);
  ProcessEvents();

  EXPECT_TRUE(form->Window().Enabled());
  EXPECT_EQ(form->Model.Rows, 3);
  EXPECT_EQ(form->Model.Cols, 5);
  for (const CellGrid* grid : {&form->Model.Board, &form->Model.PuzzleGrid, &form->Model.SolutionGrid,
                               &form->Model.CopyGrid})
    for (int r = 0; r <= 4; ++r)
      for (int c = 0; c <= 6; ++c) EXPECT_EQ((*grid)[r][c], Empty) << r << "," << c;
  EXPECT_EQ(form->Mode, EditMode);
  EXPECT_EQ(form->Edit1->Caption(), "Play");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Edit");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
  EXPECT_EQ(form->StatusBar->PanelText(0), "3x5");
  EXPECT_FALSE(form->HasSolution);
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_FALSE(form->SaveProgress1->Enabled());
  EXPECT_EQ(form->FileName, "Unknown");
  EXPECT_EQ(form->Window().Caption(), "Vardeko - Unknown");
  EXPECT_EQ(form->Window().Width(), 7 * 20 + 15);
  EXPECT_EQ(form->Window().Height(), 5 * 20 + 71);
  EXPECT_EQ(form->Settings.ColorFon, kTeal);
  EXPECT_EQ(ToColor(Pixel(5, 5)), kTeal);
  EXPECT_FALSE(Options().CSpinEdit1->Enabled());
  // Ok with the size fields disabled again makes no second puzzle.
  Hand().Model.Board[1][1] = 4;
  Trigger(form->Settings1);
  Options().Button1Click();
  EXPECT_EQ(form->Model.Board[1][1], 4);
}

TEST_F(DialogTest, TypedSizesAreBroughtWithinTheLimits) {
  // Each case makes a new puzzle on top of the one before, so both fields are typed anew. An empty
  // field counts as the lower limit 2, and 99 passes unchanged.
  struct Case {
    const char* rows;
    const char* cols;
    int want_rows;
    int want_cols;
  } cases[] = {{"150", "", 99, 2}, {"abc", "99", 2, 99}, {"1", "-4", 2, 2}};
  StartForm();
  for (const Case& c : cases) {
    Trigger(form->New1);
    Options().CSpinEdit1->SetText(c.rows);
    Options().CSpinEdit2->SetText(c.cols);
    Options().Button1Click();
    EXPECT_EQ(form->Model.Rows, c.want_rows) << c.rows;
    EXPECT_EQ(form->Model.Cols, c.want_cols) << c.cols;
    EXPECT_EQ(form->StatusBar->PanelText(0), std::to_string(c.want_rows) + "x" + std::to_string(c.want_cols));
  }
}

TEST_F(DialogTest, ColourChooserOpensOnTheSwatchsColour) {
  StartForm();
  Trigger(form->Settings1);
  dialogs.color_answers = {kRed, kTeal, std::nullopt};
  Options().PLandMouseDown(MouseButton::Left, {}, 1, 1);    // opens on the island colour, picks red
  Options().PLandMouseDown(MouseButton::Left, {}, 1, 1);    // opens on red, picks teal
  Options().PBorderMouseDown(MouseButton::Left, {}, 1, 1);  // its own colour, not the last picked; cancelled
  Options().Button2Click();
  Trigger(form->Settings1);
  Options().PLandMouseDown(MouseButton::Left, {}, 1, 1);  // the dropped picks are gone
  EXPECT_EQ(dialogs.color_chooser_initials, (std::vector<Color>{kLand, kRed, kBorder, kLand}));
  EXPECT_EQ(Options().PBorder->GetColor(), kBorder);
}

TEST_F(DialogTest, BothDialogsOpenAtTheSamePlaceOverTheMainWindowsFrame) {
  StartForm();
  form->Window().SetBounds(100, 80, 301, 250);
  const ScreenRect frame = form->Window().OuterFrame();
  const int left = frame.left + frame.width / 2 - 63;
  const int top = frame.top + frame.height / 2 - 29;
  Trigger(form->Settings1);
  EXPECT_EQ(Options().Form().Left(), left);
  EXPECT_EQ(Options().Form().Top(), top);
  Options().Button2Click();
  Trigger(form->About1);
  EXPECT_EQ(About().Form().Left(), left);
  EXPECT_EQ(About().Form().Top(), top);
}

// A dialog wholly inside the screen's available area.
void ExpectOnScreen(const DialogForm& dialog) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const ScreenRect frame = dialog.OuterFrame();
  EXPECT_TRUE(available.contains(QRect(frame.left, frame.top, frame.width, frame.height)))
      << frame.left << "," << frame.top << " " << frame.width << "x" << frame.height;
}

TEST_F(DialogTest, DialogsStayOnTheScreenOverAWindowThatScrolls) {
  WriteTestSettings(work_dir, 3);
  StartForm();
  Trigger(form->New1);
  Options().CSpinEdit1->SetText("99");
  Options().CSpinEdit2->SetText("2");
  Options().Button1Click();
  ASSERT_EQ(form->Model.Rows, 99);
  ASSERT_GT(form->Window().Height(), QGuiApplication::primaryScreen()->availableGeometry().height());
  Trigger(form->About1);
  ExpectOnScreen(About().Form());
  About().Button1Click();
  Trigger(form->Settings1);
  ExpectOnScreen(Options().Form());
  Options().Button2Click();

  // Where the formula puts a dialog past the screen's edge, it comes back
  // onto the screen.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  form->Window().SetBounds(4, 4, 255, 311);
  QWidget* window = static_cast<QtMainWindow&>(form->Window()).Widget();
  for (const QPoint corner : {available.topLeft() - QPoint(200, 200), available.bottomRight() - QPoint(60, 60)}) {
    window->move(corner);
    Trigger(form->About1);
    ExpectOnScreen(About().Form());
    About().Button1Click();
    Trigger(form->Settings1);
    ExpectOnScreen(Options().Form());
    Options().Button2Click();
  }
}

// A key pressed on a dialog's control, as the desktop sends it to the
// control with the focus; keys a control does not use go on to the dialog.
void PressKey(QWidget* control, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(control, &press);
}

QWidget* ButtonWidget(DialogForm& dialog, const Button& button) {
  for (QPushButton* b : static_cast<QtDialogForm&>(dialog).Widget()->findChildren<QPushButton*>())
    if (b->text().toStdString() == button.Caption()) return b;
  return nullptr;
}

TEST_F(DialogTest, AboutClosesOnEnterAndEscape) {
  StartForm();
  for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    Trigger(form->About1);
    ASSERT_TRUE(About().Form().Visible());
    PressKey(ButtonWidget(About().Form(), *About().Button1), key);
    ProcessEvents();
    EXPECT_FALSE(About().Form().Visible());
    EXPECT_TRUE(form->Window().Enabled());
  }
  // Keys that come to the dialog itself, with no control taking them.
  Trigger(form->About1);
  PressKey(static_cast<QtDialogForm&>(About().Form()).Widget(), Qt::Key_Escape);
  EXPECT_FALSE(About().Form().Visible());
  EXPECT_TRUE(form->Window().Enabled());
}

TEST_F(DialogTest, SettingsTakesEnterAsOkAndEscapeAsCancel) {
  StartForm();
  // The text field of the rows spin field, the first of the dialog's two.
  auto* rows_field = static_cast<QtDialogForm&>(Options().Form()).Widget()->findChildren<QLineEdit*>().at(0);

  // Enter in the rows field: Ok, with the size as typed.
  Trigger(form->New1);
  rows_field->setText("7");
  dialogs.color_answers = {kRed};
  Options().PEmptyMouseDown(MouseButton::Left, {}, 1, 1);
  PressKey(rows_field, Qt::Key_Return);
  EXPECT_FALSE(Options().Form().Visible());
  EXPECT_TRUE(form->Window().Enabled());
  EXPECT_EQ(form->Model.Rows, 7);
  EXPECT_EQ(form->Mode, EditMode);
  EXPECT_EQ(form->Settings.ColorEmpty, kRed);

  // Escape: Cancel, nothing applied.
  Trigger(form->New1);
  rows_field->setText("9");
  dialogs.color_answers = {kTeal};
  Options().PEmptyMouseDown(MouseButton::Left, {}, 1, 1);
  PressKey(rows_field, Qt::Key_Escape);
  EXPECT_FALSE(Options().Form().Visible());
  EXPECT_TRUE(form->Window().Enabled());
  EXPECT_EQ(form->Model.Rows, 7);
  EXPECT_EQ(form->Settings.ColorEmpty, kRed);
  EXPECT_FALSE(Options().CSpinEdit1->Enabled());

  // Enter on the focused Cancel button presses Cancel, not Ok.
  Trigger(form->New1);
  rows_field->setText("5");
  PressKey(ButtonWidget(Options().Form(), *Options().Button2), Qt::Key_Return);
  EXPECT_FALSE(Options().Form().Visible());
  EXPECT_EQ(form->Model.Rows, 7);
}

TEST_F(DialogTest, AboutShowsTheVersionAndEveryWayOutEnablesTheWindow) {
  StartForm();
  // Both passes use the same form, so the second also shows that the dialog opens again after it
  // was closed with Ok.
  for (const std::string how : {"ok", "title bar"}) {
    SCOPED_TRACE(how);
    Trigger(form->About1);
    EXPECT_FALSE(form->Window().Enabled());
    EXPECT_TRUE(About().Form().Visible());
    EXPECT_EQ(About().Form().Caption(), "About");
    EXPECT_EQ(About().StaticText5->Caption(), "Vardeko by:");
    // The two literals are joined at compile time, so the version macro must be a string literal.
    EXPECT_EQ(About().StaticText1->Caption(), "Version: " VARDEKO_VERSION);
    EXPECT_EQ(About().StaticText3->Caption(), "the Vardeko developers");
    Leave(About().Form(), *About().Button1, nullptr, how);
    ProcessEvents();
    EXPECT_FALSE(About().Form().Visible());
    EXPECT_TRUE(form->Window().Enabled());
  }
}

}  // namespace
}  // namespace vardeko::ui::testing
