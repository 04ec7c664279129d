#include "io/puzzle_file.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::Open1Click() {
  if (LeavePuzzle()) ReadPuzzleFile();
}

void TMainForm::ReadPuzzleFile() {
  if (const auto path = ChooseFile(OpenDialog, false)) OpenPuzzleFile(*path);
}

void TMainForm::OpenPuzzleFile(const std::string& path) {
  // A file that fails to read throws before anything changes.
  ClearHint();
  const game::Changes opened = game_.OpenFile(path);
  RememberFolderOf(path);
  ShowChanges(opened);
  if (opened.bad_clue) ReportFileError();
}

void TMainForm::ReportFileError() {
  platform_.GetDialogs().ShowMessage("         Error in file!!!      ");
  ShowChanges(game_.FinishBadClue());
}

void TMainForm::WritePuzzleFile(const std::string& path, bool with_progress) {
  const game::Changes changes = game_.SaveAs(path, with_progress);
  RememberFolderOf(path);
  ShowChanges(changes);
}

void TMainForm::Save1Click() {
  if (!game_.Can(game::Command::SavePuzzle)) return;
  if (const auto path = ChooseFile(SaveDialog, true)) WritePuzzleFile(*path);
}

void TMainForm::SaveProgress1Click() {
  if (!game_.Can(game::Command::SaveProgress)) return;
  if (const auto path = ChooseFile(SaveDialog, true)) WritePuzzleFile(*path, true);
}

}  // namespace vardeko::ui
