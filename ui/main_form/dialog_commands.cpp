#include "ui/dialogs/about_form.h"
#include "ui/dialogs/option_form.h"
#include "ui/main_form/help_text.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

// The dialogs are not modal: the main window takes no input while one is
// open, and the dialog enables it again however it closes.

void TMainForm::New1Click() {
  if (!LeavePuzzle()) return;
  OptionForm->CSpinEdit1->SetEnabled(true);
  OptionForm->CSpinEdit2->SetEnabled(true);
  window_->SetEnabled(false);
  OptionForm->Form().Show();
}

void TMainForm::Settings1Click() {
  window_->SetEnabled(false);
  OptionForm->Form().Show();
}

void TMainForm::ApplySettings(const DialogSettings& colors, const std::optional<std::pair<int, int>>& new_size) {
  Settings.ColorEmpty = colors.ColorEmpty;
  Settings.ColorLand = colors.ColorLand;
  Settings.ColorLandFull = colors.ColorLandFull;
  Settings.ColorWater = colors.ColorWater;
  Settings.ColorFon = colors.ColorFon;
  Settings.ColorBorder = colors.ColorBorder;
  Settings.Rebuild(CellScale);
  if (new_size) {
    ShowChanges(game_.NewPuzzle(new_size->first, new_size->second));
    return;
  }
  DrawBoard();
  RepaintSpeedButtons();
}

void TMainForm::ShowHelp() { platform_.GetDialogs().ShowText(kHelpCaption, kHelpText); }

void TMainForm::About1Click() {
  window_->SetEnabled(false);
  AboutForm->Form().Show();
}

}  // namespace vardeko::ui
