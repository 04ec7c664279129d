// What a desktop player expects of the window: the question before
// unsaved work is closed, menus that show their keys and open on Alt, the
// folder of the last file, and a word when the puzzle is solved.
#include <fstream>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "ui/qt/qt_controls.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using CloseTest = WindowTest;
using MenuKeyTest = WindowTest;

std::string ShortcutOf(MenuItem* item) {
  return static_cast<QtMenuItem*>(item)->Action()->shortcut().toString().toStdString();
}

// A clue made in Edit mode: the puzzle has changed since it was created.
void MakeAClue(TMainForm& form) {
  form.Edit1Click();
  const int s = 20 * form.CellScale;
  form.FormMouseDown(MouseButton::Left, {}, form.BoardLeft + s / 2, form.BoardTop + s / 2);
}

TEST_F(CloseTest, AnUnsavedPuzzleIsSavedDiscardedOrKeptOpenAsAnswered) {
  StartForm();
  MakeAClue(*form);
  // Cancel: the program stays open with the puzzle and writes nothing.
  dialogs.save_choice_answers = {SaveChoice::Cancel};
  form->Exit1Click();
  EXPECT_EQ(dialogs.save_choice_texts, std::vector<std::string>{"Save changes to the puzzle?"});
  EXPECT_TRUE(form->Window().Visible());
  EXPECT_EQ(form->Model.Board[1][1], 1);
  // Save, but the save dialog cancelled: still open.
  dialogs.save_choice_answers = {SaveChoice::Save};
  form->Exit1Click();
  EXPECT_TRUE(form->Window().Visible());
  // Save: Save Puzzle writes the edited puzzle, then the program closes.
  dialogs.save_choice_answers = {SaveChoice::Save};
  dialogs.file_answers = {(work_dir / "made.vdk").string()};
  WriteTestSettings(work_dir, 2);
  form->Exit1Click();
  EXPECT_FALSE(form->Window().Visible());
  EXPECT_EQ(ReadFile(work_dir / "made.vdk"), "4\r\n4\r\n1---\r\n----\r\n----\r\n----\r\n");
  EXPECT_NE(ReadFile(work_dir / "settings.ini").find("Size=1"), std::string::npos);  // written at close
}

TEST_F(CloseTest, DiscardClosesAndMarksAloneNeverAsk) {
  StartForm();
  MakeAClue(*form);
  form->Exit1Click();  // the script answers Discard
  EXPECT_EQ(dialogs.save_choice_texts.size(), 1u);
  EXPECT_FALSE(form->Window().Visible());

  form.reset();
  dialogs.save_choice_texts.clear();
  StartForm();
  OpenPuzzle(WritePuzzle("marks.vdk", "2\n2\n1-\n--\n"));
  Press(MouseButton::Right, 1, 2);
  form->Exit1Click();
  EXPECT_TRUE(dialogs.save_choice_texts.empty());
  EXPECT_FALSE(form->Window().Visible());
}

TEST_F(CloseTest, ASolutionStoredByCheckPuzzleCountsAsAChange) {
  StartForm();
  OpenPuzzle(WritePuzzle("check.vdk", "2\n3\n1--\n--2\n"));
  Trigger(form->CheckPuzzle1);
  ASSERT_TRUE(form->HasSolution);
  dialogs.save_choice_answers = {SaveChoice::Cancel};
  form->Exit1Click();
  EXPECT_EQ(dialogs.save_choice_texts.size(), 1u);
  Trigger(form->Undo1);  // the solution taken back: nothing left to save
  form->Exit1Click();
  EXPECT_EQ(dialogs.save_choice_texts.size(), 1u);
  EXPECT_FALSE(form->Window().Visible());
}

TEST_F(MenuKeyTest, MenusShowTheirKeysAndTheNewKeysWork) {
  StartForm();
  EXPECT_EQ(ShortcutOf(form->Edit1), "E");
  EXPECT_EQ(ShortcutOf(form->ShowSolution1), "S");
  EXPECT_EQ(ShortcutOf(form->Undo1), "Ctrl+Z");
  EXPECT_EQ(ShortcutOf(form->Redo1), "Ctrl+Y");
  EXPECT_EQ(ShortcutOf(form->Open1), "Ctrl+O");
  EXPECT_EQ(ShortcutOf(form->Exit1), "Ctrl+Q");
  EXPECT_EQ(ShortcutOf(form->Save1), "");
  SendKey(*form, Qt::Key_E);
  EXPECT_EQ(form->Edit1->Caption(), "Play");
  EXPECT_EQ(ShortcutOf(form->Edit1), "Enter");
  SendKey(*form, Qt::Key_Return);

  dialogs.file_answers = {WritePuzzle("keys.vdk", "2\n2\n1-\n--\n").string()};
  SendKey(*form, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - keys.vdk");
  SendKey(*form, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->Window().Visible());
}

TEST_F(MenuKeyTest, AltAndTheFirstLetterOpenTheMenusWhoseCaptionsStayThesame) {
  StartForm();
  auto* bar = static_cast<QtMainWindow&>(form->Window()).Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> texts;
  for (QAction* action : bar->actions()) texts.push_back(action->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"&File", "&Options", "&About"}));
  EXPECT_EQ(form->File1->Caption(), "File");
  EXPECT_EQ(form->About1->Caption(), "About");
}

TEST_F(MenuKeyTest, TheFileDialogsStartInTheFolderLastUsedAndTheSettingsKeepIt) {
  StartForm();
  std::filesystem::create_directories(work_dir / "mine");
  const auto path = work_dir / "mine" / "p.vdk";
  std::ofstream(path, std::ios::binary) << "2\n2\n1-\n--\n";
  Trigger(form->Open1);  // cancelled
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, "Puzzles");
  OpenPuzzle(path);
  Trigger(form->Save1);
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, (work_dir / "mine").string());
  form->Exit1Click();
  const std::string settings = ReadFile(work_dir / "settings.ini");
  EXPECT_NE(settings.find("Size=1\r\nLastFolder=" + (work_dir / "mine").string() + "\r\n"), std::string::npos)
      << settings;

  // The next start reads it; the seven lines before it read as always.
  form.reset();
  StartForm();
  Trigger(form->Open1);
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, (work_dir / "mine").string());
  EXPECT_TRUE(dialogs.error_reports.empty());
}

// A folder is remembered only once a file was read or written there, and a
// remembered folder that has gone since leaves the dialogs in the puzzles
// folder.
TEST_F(MenuKeyTest, OnlyAFolderWhereAFileWasReadOrWrittenIsRemembered) {
  StartForm();
  OpenPuzzle(WritePuzzle("p.vdk", "2\n2\n1-\n--\n"));
  const std::string puzzles = (work_dir / "Puzzles").string();
  dialogs.file_answers.push_back((work_dir / "no-such-folder" / "p.vdk").string());
  Trigger(form->Save1);  // fails
  EXPECT_EQ(dialogs.error_reports.size(), 1u);
  Trigger(form->Open1);
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, puzzles);

  std::filesystem::create_directories(work_dir / "gone");
  dialogs.file_answers.push_back((work_dir / "gone" / "p.vdk").string());
  Trigger(form->Save1);
  Trigger(form->Open1);
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, (work_dir / "gone").string());
  std::filesystem::remove_all(work_dir / "gone");
  Trigger(form->Open1);
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, "Puzzles");
}

// The message area shows the play time; the offscreen window is never the
// active one, so the clock stands at 0:00 here.
TEST_F(MenuKeyTest, AFinishedPuzzleSaysSoUntilTheNextPressOrKey) {
  StartForm();
  EXPECT_EQ(form->StatusBar->Message(), "");  // no puzzle, no time
  OpenPuzzle(WritePuzzle("finish.vdk", "2\n2\n1-\n--\n"));
  Press(MouseButton::Right, 1, 2);
  Press(MouseButton::Right, 2, 1);
  EXPECT_EQ(form->StatusBar->Message(), "0:00");
  Press(MouseButton::Right, 2, 2);
  EXPECT_EQ(dialogs.ok_cancel_texts.size(), 1u);  // the save question first
  EXPECT_EQ(form->StatusBar->Message(), "Solved in 0:00.");
  form->FormKeyDown(vk::OemPlus);
  EXPECT_EQ(form->StatusBar->Message(), "0:00");
  Trigger(form->Edit1);
  EXPECT_EQ(form->StatusBar->Message(), "");  // editing is not timed
}

TEST(PlayTimeText, MinutesAndSecondsAndHoursPastTheFirst) {
  using std::chrono::milliseconds;
  EXPECT_EQ(PlayTimeText(milliseconds(0)), "0:00");
  EXPECT_EQ(PlayTimeText(milliseconds(59'999)), "0:59");
  EXPECT_EQ(PlayTimeText(milliseconds(61'000)), "1:01");
  EXPECT_EQ(PlayTimeText(milliseconds(3'600'000 + 5'000)), "1:00:05");
}

}  // namespace
}  // namespace vardeko::ui::testing
