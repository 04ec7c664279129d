/*
 * Calls a handler and turns an exception that escapes it into an error report; an empty handler is
 * skipped.
 */
#include <exception>

#include "ui/platform/platform.h"

namespace vardeko::ui {

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& fault) {
    dialogs.ShowErrorReport(fault.what());
  } catch (...) {
    dialogs.ShowErrorReport("An unexpected error occurred.");
  }
}

}  // namespace vardeko::ui
