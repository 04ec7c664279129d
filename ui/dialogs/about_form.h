#pragma once

#include <memory>

#include "ui/platform/platform.h"

namespace vardeko::ui {

class TMainForm;

// The About dialog: the program's credits and version, over a main window
// that takes no input until the dialog closes.
class TAboutForm {
 public:
  TAboutForm(Platform& platform, TMainForm& main_form);
  ~TAboutForm();
  TAboutForm(const TAboutForm&) = delete;
  TAboutForm& operator=(const TAboutForm&) = delete;

  Label* StaticText5 = nullptr;  // heading
  Label* StaticText4 = nullptr;  // first credit line
  Label* StaticText3 = nullptr;  // second credit line
  Label* StaticText2 = nullptr;  // third credit line
  Label* StaticText1 = nullptr;  // version
  BevelPanel* Panel1 = nullptr;
  BevelPanel* Panel2 = nullptr;
  BevelPanel* Panel3 = nullptr;  // holds Button1
  BevelPanel* Panel4 = nullptr;
  Button* Button1 = nullptr;     // "ok"

  DialogForm& Form() { return *form_; }

  void FormActivate();
  void Button1Click();
  void FormClose();

 private:
  void CreateControls();

  TMainForm& main_form_;
  std::unique_ptr<DialogForm> form_;
};

}  // namespace vardeko::ui
