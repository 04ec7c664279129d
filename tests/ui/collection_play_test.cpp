// Playing through the collection: the browser, Next Puzzle and the records
// of states, kept marks and best times behind them.
#include <filesystem>
#include <fstream>

#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

// 1 . .        solved:  1 ~ o
// . . 2                 ~ ~ 2   (a second puzzle differs by its clue)
constexpr const char* kFirst = "2\n3\n1--\n--2\n";
constexpr const char* kSecond = "2\n3\n1--\n--1\n";

std::filesystem::path Easy(const std::filesystem::path& work_dir, const std::string& name) {
  return work_dir / "Puzzles" / "Easy" / name;
}

class CollectionTest : public WindowTest {
 protected:
  // Puzzles/Easy holds a and b; a is opened from the browser.
  void OpenTheFirstOfTwo() {
    std::filesystem::create_directories(work_dir / "Puzzles" / "Easy");
    std::ofstream(Easy(work_dir, "a.vdk"), std::ios::binary) << kFirst;
    std::ofstream(Easy(work_dir, "b.vdk"), std::ios::binary) << kSecond;
    StartForm();
    dialogs.puzzle_answers.push_back(Easy(work_dir, "a.vdk").string());
    Trigger(form->Puzzles1);
  }
};

TEST_F(CollectionTest, KeptMarksComeBackWhereverThePuzzleGoes) {
  OpenTheFirstOfTwo();
  ASSERT_EQ(form->FileName, Easy(work_dir, "a.vdk").string());
  Press(MouseButton::Right, 2, 1);
  const CellGrid marked = form->Model.Board;

  SendKey(*form, Qt::Key_N);  // the next unsolved puzzle of the folder
  EXPECT_EQ(form->FileName, Easy(work_dir, "b.vdk").string());
  EXPECT_TRUE(dialogs.save_choice_texts.empty());  // marks alone: no question

  // The first puzzle, renamed, is still the one with the marks.
  std::filesystem::rename(Easy(work_dir, "a.vdk"), Easy(work_dir, "renamed.vdk"));
  dialogs.puzzle_answers.push_back(Easy(work_dir, "renamed.vdk").string());
  Trigger(form->Puzzles1);
  EXPECT_EQ(form->Model.Board, marked);
  EXPECT_EQ(CellColor(2, 1), kWater);
  const auto& listed = dialogs.puzzle_listings.back();
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_EQ(listed[0].Puzzles.size(), 2u);
  EXPECT_EQ(listed[0].Puzzles[1].Name, "renamed");
  EXPECT_EQ(listed[0].Puzzles[1].State, PuzzleState::InProgress);

  // Open Puzzle opens the file as it is, without the kept marks.
  OpenPuzzle(Easy(work_dir, "renamed.vdk"));
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);
}

TEST_F(CollectionTest, ASolvedPuzzleIsRecordedWithItsTimeAndNextSkipsIt) {
  OpenTheFirstOfTwo();
  Press(MouseButton::Right, 1, 2);
  Press(MouseButton::Left, 1, 3);
  Press(MouseButton::Right, 2, 1);
  Press(MouseButton::Right, 2, 2);
  ASSERT_EQ(form->StatusBar->Message(), "Solved in 0:00.") << form->Window().Note();
  EXPECT_NE(ReadFile(work_dir / "records.txt").find(" solved best=0"), std::string::npos);

  form.reset();  // the records outlive the run
  StartForm();
  dialogs.puzzle_answers.push_back(std::nullopt);
  Trigger(form->Puzzles1);
  const auto& listed = dialogs.puzzle_listings.back();
  EXPECT_EQ(listed[0].Puzzles[0].State, PuzzleState::Solved);
  EXPECT_EQ(listed[0].Puzzles[0].BestSeconds, 0);
  OpenPuzzle(Easy(work_dir, "b.vdk"));
  SendKey(*form, Qt::Key_N);  // a is solved: b is the only unsolved one
  EXPECT_EQ(form->FileName, Easy(work_dir, "b.vdk").string());
}

TEST_F(CollectionTest, NoNextPuzzleAndNoCollectionAreSaid) {
  StartForm();
  std::filesystem::remove_all(work_dir / "Puzzles");
  Trigger(form->Puzzles1);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  SendKey(*form, Qt::Key_N);
  EXPECT_EQ(form->StatusBar->Message(), "No unsolved puzzle is left in this puzzle's folder.");
}

}  // namespace
}  // namespace vardeko::ui::testing
