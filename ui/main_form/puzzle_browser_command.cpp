// File > Puzzles... and Next Puzzle: the collection with each puzzle's state
// and best time, and the records behind them, kept as the player leaves a
// puzzle and solves one.
#include "game/puzzle_library.h"
#include "io/puzzle_records.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

std::string TMainForm::RecordsPath() const { return Settings.StartDir + "/" + kRecordsFileName; }

std::string TMainForm::PuzzlesFolder() const { return Settings.StartDir + "/Puzzles"; }

std::string TMainForm::PuzzleKey() const { return PuzzleRecords::KeyOf(Model.Rows, Model.Cols, Model.PuzzleGrid); }

void TMainForm::SaveRecords() {
  // A record that cannot be written is reported; the command goes on.
  Guarded([this] { Records.Save(RecordsPath()); });
}

void TMainForm::KeepPuzzleProgress() {
  if (!game_.Timed() || game_.PlayFinished() || Settings.StartDir.empty()) return;
  const std::string key = PuzzleKey();
  const bool marked = Model.Board != Model.PuzzleGrid;
  if (!marked && !Records.Find(key)) return;  // an untouched puzzle stays new
  Records.KeepProgress(key, Model.Board);
  SaveRecords();
}

bool TMainForm::LeavePuzzle() {
  if (!AskToKeepChanges()) return false;
  KeepPuzzleProgress();
  return true;
}

std::string TMainForm::RecordSolvedTime() {
  const int seconds = static_cast<int>(game_.PlayTime().count() / 1000);
  const std::string key = PuzzleKey();
  Records.RecordSolved(key, seconds);
  SaveRecords();
  const PuzzleRecord* record = Records.Find(key);
  const int best = record && record->BestSeconds ? *record->BestSeconds : seconds;
  std::string text = "Solved in " + PlayTimeText(game_.PlayTime());
  if (best < seconds) text += " (best " + PlayTimeText(std::chrono::seconds(best)) + ")";
  return text + ".";
}

void TMainForm::OpenFromCollection(const std::string& path) {
  OpenPuzzleFile(path);
  // The marks the player left it with, when it was left unsolved.
  const PuzzleRecord* record = Records.Find(PuzzleKey());
  if (record && record->State == PuzzleState::InProgress && record->Progress)
    ShowChanges(game_.ResumeProgress(*record->Progress));
}

void TMainForm::Puzzles1Click() {
  const std::vector<game::PuzzleFolder> folders = game::ListPuzzleFolders(PuzzlesFolder(), Records);
  if (folders.empty()) {
    ShowMessage("There are no puzzles in " + PuzzlesFolder() + ".");
    return;
  }
  const auto path = platform_.GetDialogs().ChoosePuzzle(folders);
  if (path && LeavePuzzle()) OpenFromCollection(*path);
}

void TMainForm::NextPuzzle1Click() {
  const auto next = game::NextUnsolved(game::ListPuzzleFolders(PuzzlesFolder(), Records), FileName, PuzzleKey());
  if (!next) {
    Say("No unsolved puzzle is left in this puzzle's folder.");
    return;
  }
  if (LeavePuzzle()) OpenFromCollection(*next);
}

}  // namespace vardeko::ui
