// File > Random Puzzle: the dialog's remembered choices, Cancel while the
// puzzle is made, and the new puzzle opened as a file without a name.
#include <QMenu>

#include "ui/qt/qt_controls.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using RandomPuzzleTest = WindowTest;

TEST_F(RandomPuzzleTest, MakesAPuzzleWithItsSolutionAndRemembersTheChoices) {
  StartForm();
  Press(MouseButton::Right, 1, 1);
  dialogs.random_answers = {RandomPuzzleChoice{5, 6, 0}};
  Trigger(form->RandomPuzzle1);
  ASSERT_EQ(dialogs.random_initials.size(), 1u);
  EXPECT_EQ(dialogs.random_initials[0].rows, 10);  // the first time: 10 x 10, Medium
  EXPECT_EQ(dialogs.random_initials[0].difficulty, 1);
  EXPECT_EQ(runner.texts, std::vector<std::string>{"Making a puzzle..."});
  EXPECT_EQ(runner.progress_texts, std::vector<std::string>{"try 1"});  // the box counts the tries

  EXPECT_EQ(form->Model.Rows, 5);
  EXPECT_EQ(form->Model.Cols, 6);
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_TRUE(form->HasSolution);
  EXPECT_TRUE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->FileName, "Unknown");
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);
  EXPECT_FALSE(form->Undo1->Enabled());  // a fresh history
  EXPECT_EQ(form->Window().Width(), 8 * 20 + 15);
  EXPECT_EQ(form->StatusBar->Message(), "Easy");
  form->FormKeyDown(vk::S);
  EXPECT_EQ(form->Model.Board, form->Model.SolutionGrid);

  dialogs.file_answers = {(work_dir / "random.vdk").string()};
  Trigger(form->Save1);
  EXPECT_NE(ReadFile(work_dir / "random.vdk").find("\r\nsolution\r\n"), std::string::npos);

  form->Exit1Click();
  const std::string settings = ReadFile(work_dir / "settings.ini");
  EXPECT_NE(settings.find("RandomRows=5\r\nRandomColumns=6\r\nRandomDifficulty=Easy\r\nRandomSymmetric=No\r\n"),
            std::string::npos)
      << settings;
  form.reset();
  StartForm();
  Trigger(form->RandomPuzzle1);  // cancelled, but it opened on the choices kept
  ASSERT_EQ(dialogs.random_initials.size(), 2u);
  EXPECT_EQ(dialogs.random_initials[1].rows, 5);
  EXPECT_EQ(dialogs.random_initials[1].cols, 6);
  EXPECT_EQ(dialogs.random_initials[1].difficulty, 0);
  EXPECT_FALSE(dialogs.random_initials[1].symmetric);
}

// Symmetric clues: the puzzle made has a clue on the half-turn image of
// every clue cell, and the next dialog opens with the box ticked, also
// after a restart.
TEST_F(RandomPuzzleTest, SymmetricCluesAreMadeAndRemembered) {
  StartForm();
  dialogs.random_answers = {RandomPuzzleChoice{8, 9, 1, true}};
  Trigger(form->RandomPuzzle1);
  ASSERT_EQ(form->Model.Rows, 8);
  const CellGrid& clues = form->Model.PuzzleGrid;
  int clue_count = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 9; ++c)
      if (IsClue(clues[r][c])) {
        ++clue_count;
        EXPECT_TRUE(IsClue(clues[9 - r][10 - c])) << r << "," << c;
      }
  EXPECT_GT(clue_count, 0);
  Trigger(form->RandomPuzzle1);  // cancelled
  ASSERT_EQ(dialogs.random_initials.size(), 2u);
  EXPECT_TRUE(dialogs.random_initials[1].symmetric);
  form->Exit1Click();
  EXPECT_NE(ReadFile(work_dir / "settings.ini").find("RandomSymmetric=Yes\r\n"), std::string::npos);
  form.reset();
  StartForm();
  Trigger(form->RandomPuzzle1);
  ASSERT_EQ(dialogs.random_initials.size(), 3u);
  EXPECT_TRUE(dialogs.random_initials[2].symmetric);
  EXPECT_EQ(dialogs.random_initials[2].rows, 8);
}

TEST_F(RandomPuzzleTest, CancelWhileMakingKeepsThePuzzleOnScreen) {
  StartForm();
  OpenPuzzle(WritePuzzle("kept.vdk", "2\n2\n1-\n--\n"));
  runner.press_cancel = true;
  dialogs.random_answers = {RandomPuzzleChoice{20, 20, 2}};
  Trigger(form->RandomPuzzle1);
  EXPECT_EQ(form->Model.Rows, 2);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - kept.vdk");
}

// Hard 5 x 5 is at the edge of what the board allows: with this seed every
// try fails, and the window says so instead of doing nothing.
TEST_F(RandomPuzzleTest, ARequestWhoseTriesAllFailSaysSo) {
  StartForm();
  OpenPuzzle(WritePuzzle("kept.vdk", "2\n2\n1-\n--\n"));
  form->RandomSeed = [] { return 4u; };
  dialogs.random_answers = {RandomPuzzleChoice{5, 5, 2}};
  Trigger(form->RandomPuzzle1);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"No Hard 5 x 5 puzzle was found in 400 tries. Try again, or "
                                                       "choose a larger board or an easier difficulty."});
  EXPECT_EQ(form->Model.Rows, 2);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - kept.vdk");
}

}  // namespace
}  // namespace vardeko::ui::testing
