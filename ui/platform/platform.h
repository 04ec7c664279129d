#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/platform/background_runner.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"

namespace vardeko::ui {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The application object and the system services the window logic uses.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<MainWindow> CreateMainWindow() = 0;
  // A dialog that stays above its owner while both are shown.
  virtual std::unique_ptr<DialogForm> CreateDialogForm(Form& owner) = 0;
  virtual Dialogs& GetDialogs() = 0;
  virtual BackgroundRunner& GetBackgroundRunner() = 0;
  // The primary screen in pixels.
  virtual ScreenSize PrimaryScreenSize() const = 0;
  virtual std::string CurrentDirectory() const = 0;
};

// Runs one event handler: a fault that escapes it is shown in the standard
// error report, and the program goes on with the state the handler reached.
void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler);

}  // namespace vardeko::ui
