#include "ui/dialogs/option_form.h"

#include "ui/dialogs/dialog_placement.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

constexpr int kMinSize = 2;
constexpr int kMaxSize = 99;

}  // namespace

// The main form must already have its window here, because the initializer list passes it on as
// the window the dialog belongs to.
TOptionForm::TOptionForm(Platform& platform, TMainForm& main_form)
    : platform_(platform), main_form_(main_form), form_(platform.CreateDialogForm(main_form.Window())) {
  CreateControls();
}

TOptionForm::~TOptionForm() = default;

void TOptionForm::CreateControls() {
  DialogForm& f = *form_;
  f.SetCaption("Settings");
  f.SetClientSize(153, 226);

  GroupBox1 = &f.AddGroupBox("Field Size:", 2, 1, 150, 73);
  StaticText1 = &f.AddLabel("Rows:", 8, 20, 34, 17, {}, GroupBox1);
  CSpinEdit1 = &f.AddSpinEdit(kMinSize, kMaxSize, 86, 17, 57, 22, GroupBox1);
  StaticText2 = &f.AddLabel("Columns:", 8, 44, 47, 17, {}, GroupBox1);
  CSpinEdit2 = &f.AddSpinEdit(kMinSize, kMaxSize, 86, 40, 57, 22, GroupBox1);
  CSpinEdit1->SetValue(kMinSize);
  CSpinEdit2->SetValue(kMinSize);
  DisableSizeFields();

  auto swatch_handler = [this](void (TOptionForm::*handler)(MouseButton, ShiftState, int, int)) {
    return [this, handler](MouseButton button, ShiftState shift, int x, int y) {
      (this->*handler)(button, shift, x, y);
    };
  };
  StaticText3 = &f.AddLabel("No info color:", 8, 82, 67, 17);
  PEmpty = &f.AddPanel(124, 78, 20, 20, swatch_handler(&TOptionForm::PEmptyMouseDown));
  StaticText4 = &f.AddLabel("Island color :", 8, 102, 64, 17);
  PLand = &f.AddPanel(124, 98, 20, 20, swatch_handler(&TOptionForm::PLandMouseDown));
  StaticText5 = &f.AddLabel("Full island color:", 8, 123, 79, 17);
  PLandTwo = &f.AddPanel(124, 118, 20, 20, swatch_handler(&TOptionForm::PLandTwoMouseDown));
  StaticText8 = &f.AddLabel("Water color:", 8, 141, 62, 17);
  PWater = &f.AddPanel(124, 138, 20, 20, swatch_handler(&TOptionForm::PWaterMouseDown));
  StaticText6 = &f.AddLabel("Border color:", 8, 161, 64, 17);
  PBorder = &f.AddPanel(124, 158, 20, 20, swatch_handler(&TOptionForm::PBorderMouseDown));
  StaticText7 = &f.AddLabel("Background color:", 8, 181, 91, 17);
  PFon = &f.AddPanel(124, 178, 20, 20, swatch_handler(&TOptionForm::PFonMouseDown));

  Button1 = &f.AddButton("Ok", 2, 199, 75, 25, [this] { Button1Click(); });
  Button2 = &f.AddButton("Cancel", 76, 199, 75, 25, [this] { Button2Click(); });
  f.SetDefaultButton(*Button1);
  f.SetCancelButton(*Button2);

  FormEvents events;
  events.OnActivate = [this] { FormActivate(); };
  events.OnClose = [this] { FormClose(); };
  f.SetEvents(std::move(events));
}

void TOptionForm::FormActivate() {
  PlaceOverMainWindow(*form_, main_form_.Window());
  const BoardModel& model = main_form_.Model;
  CSpinEdit1->SetValue(model.Rows);
  CSpinEdit2->SetValue(model.Cols);
  const SettingsFile& settings = main_form_.Settings;
  PEmpty->SetColor(settings.ColorEmpty);
  PLand->SetColor(settings.ColorLand);
  PLandTwo->SetColor(settings.ColorLandFull);
  PWater->SetColor(settings.ColorWater);
  PBorder->SetColor(settings.ColorBorder);
  PFon->SetColor(settings.ColorFon);
}

void TOptionForm::PickColor(Panel& swatch) {
  // The chooser starts from the colour being changed.
  const auto chosen = platform_.GetDialogs().ChooseColor(swatch.GetColor());
  if (chosen) swatch.SetColor(*chosen);
}

void TOptionForm::PEmptyMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PEmpty); }
void TOptionForm::PLandMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PLand); }
void TOptionForm::PLandTwoMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PLandTwo); }
void TOptionForm::PWaterMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PWater); }
void TOptionForm::PBorderMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PBorder); }
void TOptionForm::PFonMouseDown(MouseButton, ShiftState, int, int) { PickColor(*PFon); }

void TOptionForm::Button1Click() {
  // Closing disables the size fields, so the use and the size are read first.
  const bool new_puzzle = CSpinEdit1->Enabled();
  const int rows = CSpinEdit1->Value();
  const int cols = CSpinEdit2->Value();
  form_->Close();

  // The values go in by position, with the background ahead of the border, the reverse of their
  // order on the dialog. All six have one type, so a swap would still compile.
  const TMainForm::DialogSettings colors{PEmpty->GetColor(), PLand->GetColor(), PLandTwo->GetColor(),
                                         PWater->GetColor(),  PFon->GetColor(),  PBorder->GetColor()};
  // With the fields enabled at 10 and 12 this starts an empty puzzle of 10 rows by 12 columns;
  // without a size only the colours change.
  main_form_.ApplySettings(colors, new_puzzle ? std::optional<std::pair<int, int>>({rows, cols}) : std::nullopt);
}

void TOptionForm::Button2Click() { form_->Close(); }

void TOptionForm::FormClose() {
  // Every way out ends the New Puzzle use, so a later Settings use never
  // makes a puzzle.
  DisableSizeFields();
  // Undoes the SetEnabled(false) that the main form's command made before showing the dialog.
  main_form_.Window().SetEnabled(true);
}

void TOptionForm::DisableSizeFields() {
  CSpinEdit1->SetEnabled(false);
  CSpinEdit2->SetEnabled(false);
}

}  // namespace vardeko::ui
