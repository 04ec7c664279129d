#include "ui/dialogs/about_form.h"

#include "app/version.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

TAboutForm::TAboutForm(Platform& platform, TMainForm& main_form)
    : main_form_(main_form), form_(platform.CreateDialogForm(main_form.Window())) {
  CreateControls();
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::CreateControls() {
  DialogForm& f = *form_;
  f.SetCaption("About");
  f.SetClientSize(221, 90);

  LabelStyle ordinary;
  ordinary.centered = true;
  ordinary.sunken_border = true;
  LabelStyle fixed_pitch = ordinary;
  fixed_pitch.font_name = "Courier New";
  fixed_pitch.font_points = 8;
  StaticText5 = &f.AddLabel("Vardeko by:", 49, 0, 123, 18, fixed_pitch);
  StaticText4 = &f.AddLabel("Vardeko island puzzles", 49, 18, 123, 18, ordinary);
  StaticText3 = &f.AddLabel("the Vardeko developers", 1, 36, 220, 18, fixed_pitch);
  StaticText2 = &f.AddLabel("Free software, MIT licence", 0, 54, 221, 18, fixed_pitch);
  StaticText1 = &f.AddLabel("Version: " VARDEKO_VERSION, 48, 72, 124, 18, fixed_pitch);

  Panel1 = &f.AddBevelPanel(0, 0, 49, 36);
  Panel2 = &f.AddBevelPanel(172, 0, 49, 36);
  Panel4 = &f.AddBevelPanel(0, 72, 48, 18);
  Panel3 = &f.AddBevelPanel(172, 72, 49, 18);
  Button1 = &f.AddButton("ok", 1, 1, 47, 17, [this] { Button1Click(); }, Panel3);
  // The one button closes it, by Enter and by Escape alike.
  f.SetDefaultButton(*Button1);
  f.SetCancelButton(*Button1);

  FormEvents events;
  events.OnActivate = [this] { FormActivate(); };
  events.OnClose = [this] { FormClose(); };
  f.SetEvents(std::move(events));
}

void TAboutForm::FormActivate() { PlaceOverMainWindow(*form_, main_form_.Window()); }

void TAboutForm::Button1Click() { form_->Close(); }

void TAboutForm::FormClose() { main_form_.Window().SetEnabled(true); }

}  // namespace vardeko::ui
