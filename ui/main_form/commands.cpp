#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::SetPlayMenuState() {
  Mode = PlayMode;
  Edit1->SetCaption("Edit");
  Save1->SetEnabled(true);
  SaveProgress1->SetEnabled(true);
}

void TMainForm::Edit1Click() {
  if (Mode == PlayMode) {
    Mode = EditMode;
    for (int r = 1; r <= Model.Rows; ++r)
      for (int c = 1; c <= Model.Cols; ++c) {
        Cell& cell = Model.Board[r][c];
        if (cell <= 0 && cell != Border) cell = Empty;
      }
    Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
    for (int r = 1; r <= Model.Rows; ++r)
      for (int c = 1; c <= Model.Cols; ++c) DrawCell(r, c);
    Edit1->SetCaption("Play");
    StatusBar->SetPanelText(2, "Edit");
    Save1->SetEnabled(false);
    SaveProgress1->SetEnabled(false);
    HasSolution = 0;
    ShowSolution1->SetEnabled(false);
    StatusBar->SetPanelText(1, "No solution");
    FileName = NoFileName;
    window_->SetCaption(CaptionText());
  } else {
    SetPlayMenuState();
    StatusBar->SetPanelText(2, "Play");
    Model.StorePuzzle();
  }
}

void TMainForm::ShowSolution1Click() {
  Model.LoadSolution();
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::SBCopyClick() { Model.CopyBoard(); }

void TMainForm::ForgetSolution() {
  if (!HasSolution) return;
  HasSolution = 0;
  ShowSolution1->SetEnabled(false);
  StatusBar->SetPanelText(1, "No solution");
}

void TMainForm::SBPasteClick() {
  if (Mode == EditMode) ForgetSolution();  // a checked solution fits only the puzzle it was found for
  Model.PasteBoard();
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::OnPuzzleSolved() {
  HasSolution = 1;
  Model.StoreSolution();
  ShowSolution1->SetEnabled(true);
  StatusBar->SetPanelText(1, "Solution");
  Dialogs& dialogs = platform_.GetDialogs();
  if (FileName == NoFileName) {
    if (dialogs.MessageBoxOkCancel("          Save puzzle and solution?", "Find Solution")) {
      if (const auto path = dialogs.SaveFile(SaveDialog)) {
        FileName = *path;
        WritePuzzleFile();
      }
    }
  } else if (dialogs.MessageBoxOkCancel("\t    Save solution?", "Find Solution")) {
    WritePuzzleFile();
  }
  Model.Solved = 0;
}

}  // namespace vardeko::ui
