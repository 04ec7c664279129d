#include <QGuiApplication>
#include <QScreen>

#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using StartTest = WindowTest;

TEST_F(StartTest, FreshStartShowsEmptyFourByFourInPlayMode) {
  StartForm();
  EXPECT_EQ(form->Model.Rows, 4);
  EXPECT_EQ(form->Model.Cols, 4);
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_EQ(form->StatusBar->PanelText(0), "4x4");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Play");
  EXPECT_EQ(form->Window().Caption(), "Vardeko - Unknown");
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->Edit1->Caption(), "Edit");
  EXPECT_TRUE(form->Save1->Enabled());
  EXPECT_TRUE(form->SaveProgress1->Enabled());
  EXPECT_TRUE(dialogs.error_reports.empty());
  EXPECT_EQ(form->SBCopy->Caption(), "C");
  EXPECT_EQ(form->SBCopy->Hint(), "Copy");
  EXPECT_EQ(form->SBPaste->Caption(), "P");
  EXPECT_EQ(form->SBPaste->Hint(), "Paste");
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(CellColor(r, c), kEmpty) << r << "," << c;
}

TEST_F(StartTest, MenuCaptionsAreTheGamesOwn) {
  StartForm();
  EXPECT_EQ(form->File1->Caption(), "File");
  EXPECT_EQ(form->New1->Caption(), "New  Puzzle");
  EXPECT_EQ(form->Open1->Caption(), "Open Puzzle");
  EXPECT_EQ(form->Save1->Caption(), "Save Puzzle");
  EXPECT_EQ(form->SaveProgress1->Caption(), "Save Progress");
  EXPECT_EQ(form->Exit1->Caption(), "Exit");
  EXPECT_EQ(form->Option1->Caption(), "Options");
  EXPECT_EQ(form->Settings1->Caption(), "Settings");
  EXPECT_EQ(form->ShowSolution1->Caption(), "Show Solution");
  EXPECT_EQ(form->About1->Caption(), "About");
}

TEST_F(StartTest, FitWindowPlacesTheWindowAroundTheBoard) {
  StartForm();
  const ScreenSize screen = platform->PrimaryScreenSize();
  // The expected sizes follow one rule: width is (columns + 2) * cell + 15 and height is (rows +
  // 2) * cell + 71. For 4 x 4 at scale 1 that is 6 * 20 + 15 = 135 and 6 * 20 + 71 = 191. Left and
  // Top subtract half of each, rounded down, from the middle of the screen: 60 + 7 and 60 + 35.
  EXPECT_EQ(form->Window().Width(), 135);
  EXPECT_EQ(form->Window().Height(), 191);
  EXPECT_EQ(form->Window().Left(), screen.width / 2 - 60 - 7);
  EXPECT_EQ(form->Window().Top(), screen.height / 2 - 60 - 35);

  // A 10 x 10 board at scale 1 (the numbers Windows gives).
  std::string ten = "10\n10\n";
  for (int r = 0; r < 10; ++r) ten += "----------\n";
  OpenPuzzle(WritePuzzle("ten.vdk", ten));
  ASSERT_EQ(form->Model.Rows, 10);
  EXPECT_EQ(form->Window().Width(), 255);
  EXPECT_EQ(form->Window().Height(), 311);
  // Half the window width less half the board and 4 more: 127 - 100 - 4 = 23. The buttons sit 3
  // pixels below the board, at 23 + 200 + 3 = 226, and Paste starts where the 20 pixels of Copy
  // end.
  EXPECT_EQ(form->BoardLeft, 23);
  EXPECT_EQ(form->BoardTop, 23);
  EXPECT_EQ(form->SBCopy->Left(), 24);
  EXPECT_EQ(form->SBCopy->Top(), 226);
  EXPECT_EQ(form->SBPaste->Left(), 44);
  EXPECT_EQ(form->SBPaste->Top(), 226);
  EXPECT_EQ(form->SBCopy->Width(), 20);
  EXPECT_EQ(form->SBPaste->Height(), 20);
}

// The window is fitted for scale 1 and not again at start-up; the board the
// stored scale makes larger scrolls inside it, whole, as any large board.
TEST_F(StartTest, StoredSizeIsPaintedAtOnceButFittedOnlyLater) {
  WriteTestSettings(work_dir, 2);
  StartForm();
  EXPECT_EQ(form->CellScale, 2);
  EXPECT_LT(form->Window().OuterFrame().width, 255);  // still sized for scale 1
  EXPECT_EQ(form->Window().Width(), 255);              // the board area scrolls
  EXPECT_EQ(form->BoardLeft, 43);
  EXPECT_EQ(form->BoardTop, 43);
  form->FormKeyDown(vk::OemMinus);
  EXPECT_EQ(form->CellScale, 1);
  EXPECT_EQ(form->Window().Width(), 135);
  form->FormKeyDown(vk::Add);
  EXPECT_EQ(form->Window().Width(), 255);
  EXPECT_EQ(form->Window().Height(), 311);
  EXPECT_EQ(form->BoardLeft, 43);
  EXPECT_EQ(form->BoardTop, 43);
}

TEST_F(StartTest, WindowNeverGrowsBeyondTheScreen) {
  StartForm();
  std::string text = "99\n99\n";
  for (int r = 0; r < 99; ++r) text += std::string(99, '-') + "\n";
  OpenPuzzle(WritePuzzle("huge.vdk", text));
  ASSERT_EQ(form->Model.Rows, 99);
  // A 99 x 99 board asks for a width of 101 * 20 + 15 = 2035. The limit is the available area, and
  // the frame around the window counts towards it.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget* widget = static_cast<QtMainWindow&>(form->Window()).Widget();
  EXPECT_LE(widget->frameGeometry().width(), available.width());
  EXPECT_LE(widget->frameGeometry().height(), available.height());
  EXPECT_GE(widget->frameGeometry().left(), available.left());
  EXPECT_GE(widget->frameGeometry().top(), available.top());
  // The board is not cut: its area keeps the whole board and scrolls.
  const QImage image = BoardImage();
  EXPECT_GE(image.width(), (99 * 20 + 4) * image.devicePixelRatio());
  EXPECT_EQ(form->Window().Width(), static_cast<QtMainWindow&>(form->Window()).BoardView()->width() + 8);
}

TEST_F(StartTest, MissingSettingsFileIsReportedOnceAndDrawsBlack) {
  // SetUp has already written the file, so it has to go before the form starts and reads it.
  std::filesystem::remove(work_dir / "settings.ini");
  StartForm();
  ASSERT_EQ(dialogs.error_reports.size(), 1u);
  EXPECT_EQ(CellColor(1, 1), ColorBlack);
  EXPECT_EQ(form->CellScale, 1);
  // Closing creates the file, empty as the text was.
  form->Exit1Click();
  EXPECT_TRUE(std::filesystem::exists(work_dir / "settings.ini"));
  EXPECT_EQ(ReadFile(work_dir / "settings.ini"), "");
}

TEST_F(StartTest, ExitWritesTheSettingsToTheStartFolder) {
  StartForm();
  form->FormKeyDown(vk::OemPlus);
  form->FormKeyDown(vk::OemPlus);
  // A file dialog may change the current folder; the settings stay put.
  std::filesystem::create_directories(work_dir / "elsewhere");
  std::filesystem::current_path(work_dir / "elsewhere");
  form->Exit1Click();
  EXPECT_FALSE(form->Window().Visible());
  const std::string text = ReadFile(work_dir / "settings.ini");
  // The line breaks on both sides make this match the whole line, not a longer number such as
  // Size=30.
  EXPECT_NE(text.find("\r\nSize=3\r\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(work_dir / "elsewhere" / "settings.ini"));
}

TEST_F(StartTest, FailedSettingsWriteIsReportedAndTheWindowStillCloses) {
  StartForm();
  // A folder in the file's place makes the write fail.
  std::filesystem::remove(work_dir / "settings.ini");
  // This comes after StartForm, so the form still reads a good file and the one report counted
  // below is about the write.
  std::filesystem::create_directories(work_dir / "settings.ini" / "blocker");
  form->Exit1Click();
  EXPECT_EQ(dialogs.error_reports.size(), 1u);
  EXPECT_FALSE(form->Window().Visible());
}

}  // namespace
}  // namespace vardeko::ui::testing
