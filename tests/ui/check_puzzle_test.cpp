#include <stdexcept>
#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/main_form/check_report.h"
#include "ui/qt/qt_background_runner.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using CheckPuzzleTest = WindowTest;

// Clue 3 at row 4 column 1, clue 4 at row 4 column 3: one solution.
constexpr const char* kUniquePuzzle = "4\n4\n----\n----\n----\n3-4-\n";
// '*' is Water and '%' is Land. The 3 runs up column 1 to row 2; the 4 runs up column 3 to row 2
// and also takes the corner at (4, 4).
const char* const kUniqueSolution[] = {"****", "%*%*", "%*%*", "3*4%"};

// Takes the 1-based coordinates of the model and reads a 0-based picture. A clue is one digit
// here, so pictures are limited to clues below 10.
Cell Expected(const char* const picture[], int r, int c) {
  const char symbol = picture[r - 1][c - 1];
  return symbol == '*' ? Water : symbol == '%' ? Land : symbol - '0';
}

TEST_F(CheckPuzzleTest, AUniqueSolutionIsStoredAndTheMarksStay) {
  StartForm();
  OpenPuzzle(WritePuzzle("unique.vdk", kUniquePuzzle));
  Press(MouseButton::Right, 2, 1);  // a wrong mark: the check ignores it and keeps it
  // A copy taken after the wrong mark, so the later comparison proves that the mark survived. The
  // solution has Land at (2, 1), where the press put Water.
  const CellGrid board = form->Model.Board;
  Trigger(form->CheckPuzzle1);

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "This puzzle has exactly one solution.");
  EXPECT_EQ(runner.texts.size(), 1u);
  // The form asks for one second of delay, so a quick check can finish without showing a cancel
  // box.
  EXPECT_EQ(runner.delays.at(0), std::chrono::milliseconds(1000));
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(form->Model.SolutionGrid[r][c], Expected(kUniqueSolution, r, c));
  EXPECT_TRUE(form->HasSolution);
  EXPECT_TRUE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  EXPECT_EQ(form->Model.Board, board);
  EXPECT_EQ(form->FileName, (work_dir / "Puzzles" / "unique.vdk").string());
  EXPECT_EQ(form->Mode, PlayMode);

  // The author can save the puzzle with its solution.
  const auto saved = work_dir / "Puzzles" / "saved.vdk";
  // The answer is queued before the command because the save dialog takes it while Save1Click
  // runs.
  dialogs.file_answers.push_back(saved.string());
  form->Save1Click();
  // In the solution section '-' stands for Land, so "%*%*" is saved as "-*-*". The wrong mark
  // appears nowhere: the puzzle rows hold clues alone and no progress section follows.
  EXPECT_EQ(ReadFile(saved), "4\r\n4\r\n----\r\n----\r\n----\r\n3-4-\r\nsolution\r\n****\r\n-*-*\r\n-*-*\r\n3*4-\r\n");
}

TEST_F(CheckPuzzleTest, NoAndSeveralSolutionsAreReportedAndChangeNothing) {
  // In the first case both clues 1 are complete, so the two remaining cells must be water, and
  // they touch only at a corner.
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"2\n2\n1-\n-1\n", "This puzzle has no solution."},
      // Clue 2 in the corner: its second cell is to the right or below.
      {"2\n2\n2-\n--\n", "This puzzle has more than one solution. Row 1, column 2 can be land or water."},
  };
  StartForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OpenPuzzle(WritePuzzle("case.vdk", c.file));
    // Drops the message of the previous case, so that index 0 belongs to this one.
    dialogs.messages.clear();
    const CellGrid board = form->Model.Board;
    Trigger(form->CheckPuzzle1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], c.message);
    EXPECT_FALSE(form->HasSolution);
    EXPECT_FALSE(form->ShowSolution1->Enabled());
    EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
    EXPECT_EQ(form->Model.Board, board);
  }
}

TEST_F(CheckPuzzleTest, ACancelledCheckSaysSoAndChangesNothing) {
  StartForm();
  OpenPuzzle(WritePuzzle("unique.vdk", kUniquePuzzle));
  // Makes the scripted runner act as if Cancel had been pressed during the check.
  runner.press_cancel = true;
  Trigger(form->CheckPuzzle1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "The check was cancelled.");
  EXPECT_FALSE(form->HasSolution);
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  // The unique solution has Land at (2, 1), so Empty shows that no partial result was stored.
  EXPECT_EQ(form->Model.SolutionGrid[2][1], Empty);
}

TEST_F(CheckPuzzleTest, InEditModeTheSolutionLastsUntilThePuzzleChanges) {
  StartForm();
  OpenPuzzle(WritePuzzle("unique.vdk", kUniquePuzzle));
  form->Edit1Click();
  Trigger(form->CheckPuzzle1);
  EXPECT_TRUE(form->HasSolution);
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  // Shown in Edit mode, the solution's marks would become part of the puzzle.
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  const CellGrid edited = form->Model.Board;
  form->ShowSolution1Click();  // even when the handler is reached
  form->FormKeyDown(vk::S);
  EXPECT_EQ(form->Model.Board, edited);
  // Back in Play mode the checked puzzle and its solution go together.
  form->Edit1Click();
  EXPECT_TRUE(form->HasSolution);
  EXPECT_TRUE(form->ShowSolution1->Enabled());
  form->Edit1Click();
  Trigger(form->CheckPuzzle1);
  Press(MouseButton::Left, 1, 1, {false, true});  // a new Border cell
  EXPECT_FALSE(form->HasSolution);
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
}

TEST_F(CheckPuzzleTest, TheCommandEndsTheOptionsMenu) {
  StartForm();
  EXPECT_EQ(form->CheckPuzzle1->Caption(), "Check Puzzle");
  EXPECT_TRUE(form->CheckPuzzle1->Enabled());
  // The command has to stay available in both modes, since a puzzle can be checked while it is
  // being edited.
  form->Edit1Click();
  EXPECT_TRUE(form->CheckPuzzle1->Enabled());
}

TEST(CheckReportTest, UnknownCountsReadAsCancelled) {
  // No search has filled in this count. It must not be reported as "no solution", which would be a
  // claim about the puzzle.
  SolutionCount count;
  EXPECT_EQ(CheckReport(count, 2, 2), "The check was cancelled.");
}

// The Qt runner itself: a worker thread, the event loop meanwhile, and
// a Cancel button in a box of its own.
class QtRunnerTest : public ::testing::Test {};

TEST_F(QtRunnerTest, TheCancelButtonStopsTheWork) {
  QtBackgroundRunner runner;
  std::atomic<bool> cancel{false};
  bool box_seen = false;
  QTimer press;
  // Fires repeatedly because the box may not exist yet on the first tick. The visibility test
  // skips a box that has been created but not shown.
  QObject::connect(&press, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* button = window->findChild<QPushButton*>("CancelButton"); button && window->isVisible()) {
        box_seen = true;
        button->click();
      }
  });
  // Must start before RunCancellable, which returns only when the work has ended; the timer fires
  // from the event loop running inside that call.
  press.start(5);
  std::thread::id worker_id;
  // A delay of zero asks for the box at once. The work loops until the flag is set, so the button
  // click is what lets this call return.
  runner.RunCancellable("Checking...", std::chrono::milliseconds(0), cancel, [&] {
    worker_id = std::this_thread::get_id();
    while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_TRUE(box_seen);
  EXPECT_TRUE(cancel.load());
  // The work ran off the calling thread, which was left free to handle the button.
  EXPECT_NE(worker_id, std::this_thread::get_id());
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(window->findChild<QPushButton*>("CancelButton"), nullptr);
}

// Escape in the box cancels as the button does; the box says how far the
// work has got and for how long.
TEST_F(QtRunnerTest, EscapeStopsTheWorkAndTheBoxShowsItsProgress) {
  QtBackgroundRunner runner;
  std::atomic<bool> cancel{false};
  std::atomic<int> tries{0};
  std::string shown;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* progress = window->findChild<QLabel*>("CancelBoxProgress"); progress && window->isVisible()) {
        shown = progress->text().toStdString();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
      }
  });
  press.start(5);
  runner.RunCancellable(
      "Making...", std::chrono::milliseconds(0), cancel,
      [&] {
        while (!cancel.load()) {
          ++tries;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      },
      [&] { return "try " + std::to_string(tries.load() + 1); });
  EXPECT_TRUE(cancel.load());
  EXPECT_EQ(shown.rfind("try ", 0), 0u) << shown;
  EXPECT_NE(shown.find(" s"), std::string::npos) << shown;
}

TEST_F(QtRunnerTest, AQuickRunShowsNoBoxAndAFaultComesBack) {
  QtBackgroundRunner runner;
  std::atomic<bool> cancel{false};
  int runs = 0;
  // With a delay of a minute the work ends long before a box is due, and the flag must stay
  // untouched.
  runner.RunCancellable("Checking...", std::chrono::milliseconds(60000), cancel, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(cancel.load());
  // An exception thrown by the work must surface in the caller with its type intact. The same
  // runner is used again, so an earlier run must not prevent a later one.
  EXPECT_THROW(runner.RunCancellable("Checking...", std::chrono::milliseconds(60000), cancel,
                                     [] { throw std::runtime_error("broken"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace vardeko::ui::testing
