#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::ShowChanges(const game::Changes& changes) {
  using Paint = game::Changes::Paint;
  // A hint's outlines belong to the position they were found on.
  if (changes.paint != Paint::None || changes.resized || changes.new_puzzle) ClearHint();
  if (changes.new_puzzle) {
    cursor_shown_ = false;
    cursor_row_ = cursor_col_ = 1;
    refused_row_ = 0;
  }
  // A message about the puzzle or the mode before does not outlive them.
  if (changes.new_puzzle || changes.mode) said_.clear();
  if (changes.resized) FitWindow();
  switch (changes.paint) {
    case Paint::None: break;
    case Paint::Cell: DrawCell(changes.row, changes.col); break;
    case Paint::Island: HighlightIsland(changes.row, changes.col); break;
    case Paint::ClearedLand: {
      DrawCell(changes.row, changes.col);
      // The remains of the island may now be split or incomplete.
      const int r = changes.row, c = changes.col;
      const int neighbours[4][2] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
      for (const auto& [nr, nc] : neighbours)
        if (IsLand(Model.Board[nr][nc])) HighlightIsland(nr, nc);
      break;
    }
    case Paint::EveryCell:
      for (int r = 1; r <= Model.Rows; ++r)
        for (int c = 1; c <= Model.Cols; ++c) DrawCell(r, c);
      break;
    case Paint::Board:
      DrawBoard();
      RepaintSpeedButtons();
      break;
  }
  if (changes.caption) window_->SetCaption(CaptionText());
  ShowGameState();
}

void TMainForm::ShowGameState() {
  using game::Command;
  const bool play = Mode == PlayMode;
  Edit1->SetCaption(play ? "Edit" : "Play");
  Edit1->SetShortcutText(play ? "E" : "Enter");
  Save1->SetEnabled(game_.Can(Command::SavePuzzle));
  SaveProgress1->SetEnabled(game_.Can(Command::SaveProgress));
  ShowSolution1->SetEnabled(game_.Can(Command::ShowSolution));
  Hint1->SetEnabled(game_.Can(Command::Hint));
  Undo1->SetEnabled(game_.Can(Command::Undo));
  Redo1->SetEnabled(game_.Can(Command::Redo));
  StatusBar->SetPanelText(0, std::to_string(Model.Rows) + "x" + std::to_string(Model.Cols));
  StatusBar->SetPanelText(1, HasSolution ? "Solution" : "No solution");
  StatusBar->SetPanelText(2, play ? "Play" : "Edit");
  Continue1->SetEnabled(kept_game_exists_);
  ShowMessageArea();
}

void TMainForm::Edit1Click() { ShowChanges(game_.ToggleMode()); }

void TMainForm::ShowSolution1Click() { ShowChanges(game_.ShowSolution()); }

void TMainForm::Undo1Click() { ShowChanges(game_.Undo()); }

void TMainForm::Redo1Click() { ShowChanges(game_.Redo()); }

void TMainForm::SBCopyClick() { game_.CopyBookmark(); }

void TMainForm::SBPasteClick() { ShowChanges(game_.PasteBookmark()); }

void TMainForm::OnPuzzleSolved() {
  ShowGameState();
  // Said first, so the time shows while the question is asked; it stays
  // until the next press or key.
  SayBy(RecordSolvedTime(), 0, 0);
  Dialogs& dialogs = platform_.GetDialogs();
  if (FileName == NoFileName) {
    if (dialogs.MessageBoxOkCancel("          Save puzzle and solution?", "Find Solution")) {
      if (const auto path = ChooseFile(SaveDialog, true)) WritePuzzleFile(*path);
    }
  } else if (dialogs.MessageBoxOkCancel("\t    Save solution?", "Find Solution")) {
    WritePuzzleFile(FileName);
  }
}

}  // namespace vardeko::ui
