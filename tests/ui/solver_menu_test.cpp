#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include "ui/qt/qt_controls.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using SolverMenuTest = WindowTest;

// Needs an item that opens a submenu, since Action()->menu() is null for a plain command.
// Separators are returned as "-", so their places are compared too.
std::vector<std::string> MenuCaptions(MenuItem* menu) {
  std::vector<std::string> captions;
  for (QAction* action : static_cast<QtMenuItem*>(menu)->Action()->menu()->actions())
    captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return captions;
}

TEST_F(SolverMenuTest, OptionsMenuEndsWithTheSolverCommandsAndTheCheck) {
  StartForm();
  EXPECT_EQ(MenuCaptions(form->Option1),
            (std::vector<std::string>{"Edit", "Settings", "Show Solution", "-", "Undo", "Redo", "-", "Solve",
                                      "Solve with Hypotheses", "Check Puzzle", "Hint"}));
  EXPECT_EQ(MenuCaptions(form->File1),
            (std::vector<std::string>{"New  Puzzle", "Random Puzzle", "Open Puzzle", "Continue Last Game", "Puzzles...", "Next Puzzle", "Save Puzzle", "Save Progress",
                                      "Exit"}));
}

TEST_F(SolverMenuTest, SolveWithHypothesesFromTheMenuFindsTheUniqueSolution) {
  StartForm();
  OpenPuzzle(WritePuzzle("hypothesis.vdk", "4\n4\n----\n----\n----\n3-4-\n"));
  Trigger(form->Solve21);
  // '*' is water, '%' land and a digit its clue. The 3 owns column 1 from row 2 down; the 4 owns
  // column 3 from row 2 down and the corner (4,4). That makes 7 land cells and 9 connected water
  // cells.
  const char* expected[] = {"****", "%*%*", "%*%*", "3*4%"};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) {
      const char symbol = expected[r - 1][c - 1];
      const Cell want = symbol == '*' ? Water : symbol == '%' ? Land : symbol - '0';
      EXPECT_EQ(form->Model.Board[r][c], want) << r << "," << c;
    }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(form->Model.Solved);
  EXPECT_FALSE(form->HasSolution);  // a solver run never counts as the player's solution
  EXPECT_EQ(CellColor(2, 1), kLandFull);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - hypothesis.vdk");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
}

TEST_F(SolverMenuTest, SolveFromTheMenuShowsItsMessageWhenThereIsNoSolution) {
  StartForm();
  // A board without clues: all water, a 2x2 block of it.
  Trigger(form->Solve1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Решения НЕТ");
  EXPECT_EQ(form->Model.Board[2][2], Water);
  EXPECT_EQ(CellColor(4, 4), kWater);
  // Two clues 1 side by side: the hypothesis command's own message.
  form->FormKeyDown(vk::E);
  Press(MouseButton::Left, 1, 1);
  Press(MouseButton::Left, 1, 3);
  form->FormKeyDown(vk::Enter);
  Hand().Model.Board[1][2] = 1;
  Trigger(form->Solve21);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1], "Решения НЕТУ!!!");
}

TEST_F(SolverMenuTest, ABusyWindowDropsInputThatArrivesMeanwhile) {
  StartForm();
  QWidget* view = static_cast<QtMainWindow&>(form->Window()).BoardView();
  const QPointF at(form->BoardLeft + 10, form->BoardTop + 10);
  auto post_press = [&] {
    // Qt takes ownership of a posted event and deletes it, so it must come from new.
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, at, view->mapToGlobal(at),
                                                      Qt::RightButton, Qt::RightButton, Qt::NoModifier));
  };
  form->Window().SetBusy(true);
  EXPECT_EQ(view->cursor().shape(), Qt::WaitCursor);
  post_press();
  // The test runs no events between the post and this call, so the press must be dropped even
  // though the window is no longer busy when ProcessEvents runs.
  form->Window().SetBusy(false);
  ProcessEvents();
  EXPECT_EQ(form->Model.Board[1][1], Empty);
  EXPECT_NE(view->cursor().shape(), Qt::WaitCursor);
  // Afterwards the window takes input again.
  post_press();
  ProcessEvents();
  EXPECT_EQ(form->Model.Board[1][1], Water);
}

}  // namespace
}  // namespace vardeko::ui::testing
