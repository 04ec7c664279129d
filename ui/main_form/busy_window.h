#pragma once

#include "ui/platform/form.h"

namespace vardeko::ui {

// Keeps the main window busy (busy cursor, no input) for one command,
// however the command ends.
class BusyWindow {
 public:
  explicit BusyWindow(MainWindow& window) : window_(window) { window_.SetBusy(true); }
  ~BusyWindow() { window_.SetBusy(false); }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace vardeko::ui
