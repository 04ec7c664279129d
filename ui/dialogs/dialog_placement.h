#pragma once

#include "ui/platform/form.h"

namespace vardeko::ui {

// Both dialogs open at the same place over the main window: a little above
// and left of the middle of its frame on the screen (not of a board area
// that may be larger and scroll), and wholly on the screen.
inline void PlaceOverMainWindow(DialogForm& dialog, const Form& main_window) {
  const ScreenRect frame = main_window.OuterFrame();
  dialog.MoveTo(frame.left + frame.width / 2 - 63, frame.top + frame.height / 2 - 29);
}

}  // namespace vardeko::ui
