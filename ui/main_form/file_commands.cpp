#include "io/puzzle_file.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::Open1Click() { ReadPuzzleFile(); }

void TMainForm::ReadPuzzleFile() {
  const auto path = ChooseFile(OpenDialog, false);
  if (!path) return;
  // A file that fails to read throws before anything changes.
  ClearHint();
  const game::Game::OpenResult opened = game_.OpenFile(*path);
  RememberFolderOf(*path);
  cursor_shown_ = false;
  cursor_row_ = cursor_col_ = 1;
  if (opened == game::Game::OpenResult::BadClue) {
    ShowGameState();
    ReportFileError();
    return;
  }
  FitWindow();
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::ReportFileError() {
  platform_.GetDialogs().ShowMessage("         Error in file!!!      ");
  game_.FinishBadClue();
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::WritePuzzleFile() {
  game_.WritePuzzleFile();
  RememberFolderOf(FileName);
  window_->SetCaption(CaptionText());
}

void TMainForm::Save1Click() {
  const auto path = ChooseFile(SaveDialog, true);
  if (!path) return;
  FileName = *path;
  WritePuzzleFile();
}

void TMainForm::SaveProgress1Click() {
  const auto path = ChooseFile(SaveDialog, true);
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
