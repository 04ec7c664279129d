#pragma once

#include <Qt>

namespace vardeko::ui {

// The Windows virtual-key code of a Qt key press, or 0 for keys the window
// has no use for. `keypad` tells the numeric keypad's keys apart.
int VirtualKeyFromQt(int qt_key, bool keypad);

}  // namespace vardeko::ui
