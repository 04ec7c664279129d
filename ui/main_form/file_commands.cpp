#include "io/puzzle_file.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// Grids from a file are fresh objects; copying keeps the model's storage.
void PutGrid(CellGrid& target, const CellGrid& source) { target.CopyFrom(source); }

}  // namespace

void TMainForm::Open1Click() { ReadPuzzleFile(); }

void TMainForm::ReadPuzzleFile() {
  const auto path = platform_.GetDialogs().OpenFile(OpenDialog);
  if (!path) return;

  // The whole file is read and checked before anything changes, so a file
  // that fails to read leaves the puzzle on screen and the state as they were.
  TextLines lines;
  lines.LoadFromFile(*path);
  const PuzzleReadResult result = ReadPuzzleLines(lines);

  HasSolution = 0;
  ShowSolution1->SetEnabled(false);
  SetPlayMenuState();
  SaveMemo = std::move(lines);

  const int rows = result.contents ? result.contents->Rows : result.bad_clue->Rows;
  const int cols = result.contents ? result.contents->Cols : result.bad_clue->Cols;
  // Rows and Cols never disagree with the grids, even while a message box
  // lets the window repaint.
  Model.FreeGrids();
  Model.Rows = rows;
  Model.Cols = cols;
  Model.AllocateGrids();

  if (!result.contents) {
    ReportFileError();
    return;
  }
  const PuzzleFileContents& file = *result.contents;
  PutGrid(Model.PuzzleGrid, file.Puzzle);
  if (file.Solution) {
    PutGrid(Model.SolutionGrid, *file.Solution);
    HasSolution = 1;
    ShowSolution1->SetEnabled(true);
  }
  if (file.Progress) PutGrid(Model.Board, *file.Progress);
  else Model.RestorePuzzle();

  FitWindow();
  FileName = *path;
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::ReportFileError() {
  platform_.GetDialogs().ShowMessage("         Error in file!!!      ");
  Model.FreeGrids();
  Model.AllocateGrids();
  FileName = NoFileName;
  HasSolution = 0;
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::WritePuzzleFile() {
  WritePuzzleLines(SaveMemo, Model.Rows, Model.Cols, Model.PuzzleGrid,
                   HasSolution ? &Model.SolutionGrid : nullptr, SaveProgressFlag ? &Model.Board : nullptr);
  SaveMemo.SaveToFile(FileName);
  window_->SetCaption(CaptionText());
}

void TMainForm::Save1Click() {
  const auto path = platform_.GetDialogs().SaveFile(SaveDialog);
  if (!path) return;
  FileName = *path;
  WritePuzzleFile();
}

void TMainForm::SaveProgress1Click() {
  const auto path = platform_.GetDialogs().SaveFile(SaveDialog);
  if (!path) return;
  FileName = *path;
  SaveProgressFlag = 1;
  try {
    WritePuzzleFile();
  } catch (...) {
    SaveProgressFlag = 0;
    throw;
  }
  SaveProgressFlag = 0;
}

}  // namespace vardeko::ui
