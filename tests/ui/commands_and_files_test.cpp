#include <sys/stat.h>

#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using CommandTest = WindowTest;
using FileTest = WindowTest;

// One 3 x 3 puzzle with its three sections: clue 2 at (1, 1), Border at (2, 3) and clue 1 at (3,
// 3). The solution writes Land as '-', while the progress section writes it as '%' and uses '-'
// for Empty. Progress therefore has Land at (1, 2) and Water at (1, 3) and (2, 2).
constexpr const char* kMarkedPuzzle =
    "3\r\n3\r\n2--\r\n--#\r\n--1\r\nsolution\r\n2-*\r\n**#\r\n**1\r\nprogress\r\n2%*\r\n-*#\r\n--1\r\n";

TEST_F(CommandTest, EditModeDropsMarksSolutionAndFileNameAndPlayModeStoresThePuzzle) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  ASSERT_TRUE(form->ShowSolution1->Enabled());
  form->Edit1Click();
  EXPECT_EQ(form->Mode, EditMode);
  // The file's progress had marks in these two cells. The clue and the Border cell checked below
  // belong to the puzzle and stay.
  EXPECT_EQ(form->Model.Board[1][2], Empty);
  EXPECT_EQ(form->Model.Board[1][3], Empty);
  EXPECT_EQ(form->Model.Board[1][1], 2);
  EXPECT_EQ(form->Model.Board[2][3], Border);
  EXPECT_EQ(CellColor(1, 2), kEmpty);
  EXPECT_EQ(form->Edit1->Caption(), "Play");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Edit");
  EXPECT_EQ(form->StatusBar->PanelText(1), "No solution");
  // Saving is off while editing; it returns with Play mode, once the edited board has been stored
  // as the puzzle.
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_FALSE(form->SaveProgress1->Enabled());
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  EXPECT_EQ(form->FileName, "Unknown");
  EXPECT_EQ(form->Window().Caption(), "Vardeko - Unknown");

  Press(MouseButton::Left, 3, 1);  // a new clue 1
  form->Edit1Click();
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_EQ(form->Edit1->Caption(), "Edit");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Play");
  EXPECT_TRUE(form->Save1->Enabled());
  EXPECT_TRUE(form->SaveProgress1->Enabled());
  EXPECT_FALSE(form->ShowSolution1->Enabled());
  // Leaving Edit mode makes the edited board the new start position, with the clue just added.
  EXPECT_EQ(form->Model.PuzzleGrid, form->Model.Board);
  Press(MouseButton::Right, 2, 1);
  // Restart goes back to PuzzleGrid. It removes the Water mark at (2, 1) but keeps the new clue at
  // (3, 1), which proves that the clue was stored and not merely drawn.
  form->FormKeyDown(vk::F2);
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);
  EXPECT_EQ(form->Model.Board[3][1], 1);
}

TEST_F(CommandTest, BookmarkCopiesAndPastesTheWholePosition) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  // Before any copy the bookmark holds this puzzle's start position, never
  // a blank board or another puzzle's position.
  form->SBPasteClick();
  // Opening also loaded progress marks, such as Land at (1, 2). They vanish too, since the
  // bookmark starts from PuzzleGrid and not from the loaded position.
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);
  EXPECT_EQ(CellColor(2, 1), kEmpty);

  form->FormKeyDown(vk::F2);  // restart also bookmarks the start position
  Press(MouseButton::Right, 2, 1);
  form->SBPasteClick();
  EXPECT_EQ(form->Model.Board, form->Model.PuzzleGrid);

  Press(MouseButton::Right, 2, 1);
  form->SBCopyClick();
  // An independent copy to compare with, taken before the next two presses change Board.
  const CellGrid copied = form->Model.Board;
  Press(MouseButton::Left, 1, 2);
  Press(MouseButton::Right, 2, 2);
  form->SBPasteClick();
  EXPECT_EQ(form->Model.Board, copied);

  // Pasted marks in Edit mode become part of the puzzle in Play mode.
  form->Edit1Click();
  // The switch to Edit mode cleared the marks from Board but not the bookmark, so pasting brings
  // back the Water at (2, 1).
  form->SBPasteClick();
  EXPECT_EQ(form->Model.Board[2][1], Water);
  form->Edit1Click();
  // Play mode stores whatever Board holds, so a pasted mark becomes part of the start position.
  EXPECT_EQ(form->Model.PuzzleGrid[2][1], Water);
}

TEST_F(CommandTest, ShowSolutionReplacesTheMarks) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  Trigger(form->ShowSolution1);
  EXPECT_EQ(form->Model.Board, form->Model.SolutionGrid);
  // Clue 2 and the Land at (1, 2) make two cells, so the island is drawn in the colour for
  // complete ones.
  EXPECT_EQ(CellColor(1, 2), kLandFull);
  // This cell was Empty in the progress section, so the Water colour comes from the solution and
  // shows that the board was repainted.
  EXPECT_EQ(CellColor(2, 1), kWater);
}

TEST_F(FileTest, OpenReadsPuzzleSolutionAndProgress) {
  StartForm();
  form->Edit1Click();  // Open works from Edit mode too and ends in Play mode
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  ASSERT_TRUE(dialogs.error_reports.empty());
  EXPECT_EQ(form->Mode, PlayMode);
  EXPECT_EQ(form->Edit1->Caption(), "Edit");
  EXPECT_TRUE(form->Save1->Enabled());
  EXPECT_TRUE(form->HasSolution);
  EXPECT_EQ(form->StatusBar->PanelText(0), "3x3");
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  EXPECT_EQ(form->StatusBar->PanelText(2), "Play");
  EXPECT_EQ(form->Model.Board[1][2], Land);
  EXPECT_EQ(form->Model.Board[1][3], Water);
  // The same cell differs between the grids: Land in the solution and in the progress marks, but
  // Empty in the puzzle. A section read into the wrong grid would show up here.
  EXPECT_EQ(form->Model.SolutionGrid[1][2], Land);
  EXPECT_EQ(form->Model.PuzzleGrid[1][2], Empty);
  EXPECT_EQ(CellColor(1, 2), kLandFull);
  // The dialog as the game sets it up.
  ASSERT_FALSE(dialogs.file_dialogs_shown.empty());
  EXPECT_EQ(dialogs.file_dialogs_shown.back().filter, "Vardeko file|*.vdk|All files|*.*");
  EXPECT_EQ(dialogs.file_dialogs_shown.back().default_extension, "vdk");
  EXPECT_EQ(dialogs.file_dialogs_shown.back().initial_dir, "Puzzles");
}

TEST_F(FileTest, SaveProgressThenOpenRestoresEveryGrid) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  Hand().Model.SolutionGrid[3][2] = Empty;  // comes back as Water
  const CellGrid puzzle = form->Model.PuzzleGrid;
  const CellGrid board = form->Model.Board;
  const auto saved = work_dir / "progress.vdk";
  dialogs.file_answers.push_back(saved.string());
  Trigger(form->SaveProgress1);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - progress.vdk");
  EXPECT_EQ(dialogs.file_dialogs_shown.back().filter, "Vardeko files|*.vdk|All files|*.*");
  OpenPuzzle(saved);
  EXPECT_EQ(form->Model.PuzzleGrid, puzzle);
  EXPECT_EQ(form->Model.Board, board);
  EXPECT_EQ(form->Model.SolutionGrid[3][2], Water);
  EXPECT_EQ(form->FileName, saved.string());
}

TEST_F(FileTest, SavePuzzleWritesNoProgressEvenAfterAFailedSaveProgress) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  dialogs.file_answers.push_back((work_dir / "no-such-folder" / "x.vdk").string());
  Trigger(form->SaveProgress1);
  EXPECT_EQ(dialogs.error_reports.size(), 1u);
  const auto saved = work_dir / "puzzle.vdk";
  dialogs.file_answers.push_back(saved.string());
  Trigger(form->Save1);
  EXPECT_EQ(ReadFile(saved), "3\r\n3\r\n2--\r\n--#\r\n--1\r\nsolution\r\n2-*\r\n**#\r\n**1\r\n");
  // A cancelled dialog changes nothing.
  Trigger(form->Save1);
  EXPECT_EQ(form->FileName, saved.string());
}

TEST_F(FileTest, BadClueIsReportedAndLeavesABlankPuzzleOfTheFilesSize) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  const int width = form->Window().Width();
  // Both clues are well-formed numbers, so the file can be parsed and only the value is refused.
  // That leads to the message box and not to an error report.
  for (const char* clue : {"0", "100"}) {
    SCOPED_TRACE(clue);
    dialogs.messages.clear();
    // The clue fills one cell however many digits it has: "-0--" and "-100--" are both rows of
    // four.
    OpenPuzzle(WritePuzzle("bad.vdk", std::string("2\n4\n-") + clue + "--\n----\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "         Error in file!!!      ");
    EXPECT_TRUE(dialogs.error_reports.empty());
    EXPECT_EQ(form->Model.Rows, 2);
    EXPECT_EQ(form->Model.Cols, 4);
    // A fresh grid of the file's size is blank, so the comparison also rules out leftovers from
    // the puzzle opened before.
    EXPECT_EQ(form->Model.PuzzleGrid, CellGrid(2, 4));
    EXPECT_EQ(form->Model.Board, CellGrid(2, 4));
    EXPECT_FALSE(form->HasSolution);
    EXPECT_FALSE(form->ShowSolution1->Enabled());
    EXPECT_EQ(form->Mode, PlayMode);
    EXPECT_EQ(form->FileName, "Unknown");
    EXPECT_EQ(form->Window().Caption(), "Vardeko - Unknown");
    EXPECT_EQ(form->StatusBar->PanelText(0), "2x4");
    EXPECT_EQ(form->Window().Width(), width);  // not refitted
  }
}

// Unlike a bad clue, a read failure must leave the open puzzle as it was. The new contents can
// therefore replace the model only once the whole file has been read.
TEST_F(FileTest, AFileThatFailsToReadChangesNothing) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  form->Edit1Click();  // Edit mode, no file, no solution
  const CellGrid board = form->Model.Board;
  // The picture is compared as well as the model, to catch a repaint or a resize that the grids
  // would not reveal.
  const QImage image = BoardImage();
  const std::string caption = form->Window().Caption();
  // Each file breaks at a different stage: an unknown symbol, a row with one cell where three are
  // stated, and a size that is not a number. The path added in the loop names a file that does not
  // exist.
  const auto bad_token = WritePuzzle("token.vdk", "2\n2\n-x\n--\n");
  const auto short_row = WritePuzzle("short.vdk", "2\n3\n---\n-\n");
  const auto bad_size = WritePuzzle("size.vdk", "two\n2\n--\n--\n");
  for (const auto& path : {bad_token, short_row, bad_size, work_dir / "missing.vdk"}) {
    SCOPED_TRACE(path.string());
    dialogs.error_reports.clear();
    OpenPuzzle(path);
    EXPECT_EQ(dialogs.error_reports.size(), 1u);
    EXPECT_EQ(form->Model.Rows, 3);
    EXPECT_EQ(form->Model.Board, board);
    EXPECT_EQ(form->Mode, EditMode);
    EXPECT_EQ(form->Edit1->Caption(), "Play");
    EXPECT_EQ(form->Window().Caption(), caption);
    EXPECT_EQ(BoardImage(), image);
  }
}

// A bad first clue in a file that states a huge board but holds few of its
// cells would make the report put up that board; such a file, and a FIFO
// that would block the window for ever, are refused like unreadable files.
TEST_F(FileTest, AHugeStatedBoardWithABadClueOrAPipeIsRefused) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  // Row 1 is complete, with the bad clue and 2999 empty cells; the other rows hold one cell each.
  // The file states 9,000,000 cells but has 3000 + 2999 = 5999.
  std::string hostile = "3000\n3000\n0" + std::string(2999, '-') + "\n";
  for (int row = 2; row <= 3000; ++row) hostile += "-\n";
  const auto pipe = work_dir / "Puzzles" / "pipe.vdk";
  // Mode 0600 lets the owner read the pipe, so the refusal does not come from missing permissions.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const auto& path : {WritePuzzle("hostile.vdk", hostile), pipe}) {
    SCOPED_TRACE(path.string());
    dialogs.messages.clear();
    dialogs.error_reports.clear();
    OpenPuzzle(path);
    EXPECT_EQ(dialogs.error_reports.size(), 1u);
    // A message here would mean that the file had been treated as a bad clue, the path that puts
    // up a blank board of the stated size.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form->Model.Rows, 3);
    // Three rows and columns plus the ring on each side make 5 x 5 cells.
    EXPECT_EQ(form->Model.Board.size(), std::size_t{5 * 5});
    EXPECT_EQ(form->FileName, (work_dir / "Puzzles" / "marked.vdk").string());
  }
}

TEST_F(FileTest, CancelledOpenChangesNothing) {
  StartForm();
  OpenPuzzle(WritePuzzle("marked.vdk", kMarkedPuzzle));
  // The state checked below comes from the file opened before, solution and progress marks
  // included.
  Trigger(form->Open1);  // no answer queued: cancelled
  EXPECT_TRUE(form->HasSolution);
  EXPECT_EQ(form->Model.Board[1][2], Land);
}

}  // namespace
}  // namespace vardeko::ui::testing

namespace vardeko::ui::testing {
namespace {

using SolverCommandTest = WindowTest;

TEST_F(SolverCommandTest, SolveDeducesThePositionOnScreen) {
  StartForm();
  OpenPuzzle(WritePuzzle("probe.vdk", "4\n4\n-2--\n--3-\n----\n----\n"));
  form->SolveClick();
  // '%' is Land and '*' is Water; digits only mark where clues stand. The 2 is completed by (1,
  // 1), and the 3 by (3, 3) and (3, 2).
  const char* expected[] = {"%2**", "**3*", "*%%*", "****"};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) {
      const char symbol = expected[r - 1][c - 1];
      // Clues are compared with PuzzleGrid, so this also checks that the solver did not overwrite
      // them.
      const Cell want = symbol == '*' ? Water : symbol == '%' ? Land : form->Model.PuzzleGrid[r][c];
      EXPECT_EQ(form->Model.Board[r][c], want) << r << "," << c;
    }
  // Solved stays false even though the expected board has no Empty cell left.
  EXPECT_FALSE(form->Model.Solved);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(CellColor(4, 4), kWater);
}

TEST_F(SolverCommandTest, SolveReportsAPositionWithoutSolution) {
  StartForm();
  OpenPuzzle(WritePuzzle("none.vdk", "2\n2\n--\n--\n"));
  ASSERT_TRUE(dialogs.error_reports.empty());
  // Two clues 1 side by side: a file cannot hold them, the editor never makes them.
  Hand().Model.Board[1][1] = 1;
  Hand().Model.Board[1][2] = 1;
  form->SolveClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Решения НЕТ");
  EXPECT_EQ(form->Model.Board[2][1], Land);
  EXPECT_EQ(form->Model.Board[2][2], Land);
  form->Solve21Click();
  EXPECT_FALSE(form->Model.Solved);
}

}  // namespace
}  // namespace vardeko::ui::testing
