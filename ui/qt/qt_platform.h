#pragma once

#include <memory>

#include "ui/platform/platform.h"
#include "ui/qt/qt_background_runner.h"
#include "ui/qt/qt_dialogs.h"

namespace vardeko::ui {

// The platform on Qt Widgets. A QApplication must exist first.
class QtPlatform : public Platform {
 public:
  QtPlatform();
  std::unique_ptr<MainWindow> CreateMainWindow() override;
  std::unique_ptr<DialogForm> CreateDialogForm(Form& owner) override;
  Dialogs& GetDialogs() override { return *dialogs_; }
  BackgroundRunner& GetBackgroundRunner() override { return *runner_; }
  ScreenSize PrimaryScreenSize() const override;
  std::string CurrentDirectory() const override;

  // Puts other dialogs in place of Qt's (tests answer them from a script);
  // null brings Qt's back.
  void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qt_dialogs_; }
  // The same for the background runner (tests press Cancel from a script).
  void SetBackgroundRunner(BackgroundRunner* runner) { runner_ = runner ? runner : &qt_runner_; }

 private:
  QtDialogs qt_dialogs_;
  Dialogs* dialogs_;
  QtBackgroundRunner qt_runner_;
  BackgroundRunner* runner_ = &qt_runner_;
};

}  // namespace vardeko::ui
