#pragma once

#include <memory>

#include "ui/platform/platform.h"

namespace vardeko::ui {

class TMainForm;

// The settings dialog: the six drawing colours, and in its New Puzzle use
// (size fields enabled) the size of a new empty puzzle. It is shown over a
// main window that takes no input until the dialog closes.
class TOptionForm {
 public:
  TOptionForm(Platform& platform, TMainForm& main_form);
  ~TOptionForm();
  TOptionForm(const TOptionForm&) = delete;
  TOptionForm& operator=(const TOptionForm&) = delete;

  // --- components -------------------------------------------------------
  GroupBox* GroupBox1 = nullptr;
  Label* StaticText1 = nullptr;
  SpinEdit* CSpinEdit1 = nullptr;  // rows
  Label* StaticText2 = nullptr;
  SpinEdit* CSpinEdit2 = nullptr;  // columns
  Label* StaticText3 = nullptr;
  Panel* PEmpty = nullptr;
  Label* StaticText4 = nullptr;
  Panel* PLand = nullptr;
  Label* StaticText5 = nullptr;
  Panel* PLandTwo = nullptr;
  Label* StaticText8 = nullptr;
  Panel* PWater = nullptr;
  Label* StaticText6 = nullptr;
  Panel* PBorder = nullptr;
  Label* StaticText7 = nullptr;
  Panel* PFon = nullptr;
  Button* Button1 = nullptr;  // "Ok"
  Button* Button2 = nullptr;  // "Cancel"

  DialogForm& Form() { return *form_; }

  // --- handlers -----------------------------------------------------------
  void FormActivate();
  void PEmptyMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PLandMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PLandTwoMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PWaterMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PBorderMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PFonMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void Button1Click();
  void Button2Click();
  void FormClose();

 private:
  void CreateControls();
  void PickColor(Panel& swatch);
  void DisableSizeFields();

  Platform& platform_;
  TMainForm& main_form_;
  std::unique_ptr<DialogForm> form_;
};

}  // namespace vardeko::ui
