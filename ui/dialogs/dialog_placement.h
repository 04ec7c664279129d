#pragma once

#include "ui/platform/form.h"

namespace vardeko::ui {

// Both dialogs open at the same place over the main window: a little above
// and left of its middle, from its outer position and size.
inline void PlaceOverMainWindow(DialogForm& dialog, const Form& main_window) {
  dialog.MoveTo(main_window.Left() + main_window.Width() / 2 - 63,
                main_window.Top() + main_window.Height() / 2 - 29);
}

}  // namespace vardeko::ui
