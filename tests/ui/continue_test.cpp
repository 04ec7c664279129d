// The game kept at every close and File > Continue Last Game.
#include <filesystem>
#include <fstream>

#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using ContinueTest = WindowTest;

TEST_F(ContinueTest, ClosingKeepsTheGameAndContinueBringsItBack) {
  StartForm();
  EXPECT_FALSE(form->Continue1->Enabled());  // nothing kept yet
  OpenPuzzle(WritePuzzle("kept.vdk", "3\n3\n2--\n---\n--1\nsolution\n2-*\n***\n**1\n"));
  Press(MouseButton::Left, 1, 2);
  form->SBCopyClick();
  Press(MouseButton::Right, 2, 2);
  const CellGrid board = form->Model.Board;
  const CellGrid bookmark = form->Model.CopyGrid;
  const std::string file_name = form->FileName;
  form->Exit1Click();
  ASSERT_TRUE(std::filesystem::is_regular_file(work_dir / "lastgame.vdk"));

  form.reset();
  StartForm();
  EXPECT_EQ(form->Model.Rows, 4);  // start-up is as always
  ASSERT_TRUE(form->Continue1->Enabled());
  Trigger(form->Continue1);
  EXPECT_EQ(form->Model.Board, board);
  EXPECT_EQ(form->Model.CopyGrid, bookmark);
  EXPECT_EQ(form->FileName, file_name);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - kept.vdk");
  EXPECT_EQ(form->StatusBar->PanelText(1), "Solution");
  EXPECT_EQ(CellColor(1, 2), kLandFull);
  EXPECT_EQ(CellColor(2, 2), kWater);
  EXPECT_TRUE(dialogs.error_reports.empty());

  // An empty start board closed at once keeps the game kept before.
  form.reset();
  StartForm();
  form->Exit1Click();
  form.reset();
  StartForm();
  Trigger(form->Continue1);
  EXPECT_EQ(form->Model.Board, board);
}

TEST_F(ContinueTest, ADamagedKeptGameIsReportedAndChangesNothing) {
  std::ofstream(work_dir / "lastgame.vdk", std::ios::binary) << "3\n3\n2--\n";
  StartForm();
  OpenPuzzle(WritePuzzle("p.vdk", "2\n2\n1-\n--\n"));
  const CellGrid board = form->Model.Board;
  Trigger(form->Continue1);
  EXPECT_EQ(dialogs.error_reports.size(), 1u);
  EXPECT_EQ(form->Model.Board, board);
  EXPECT_EQ(form->Window().Caption(), "Vardeko - p.vdk");
}

}  // namespace
}  // namespace vardeko::ui::testing
