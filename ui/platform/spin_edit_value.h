#pragma once

#include <string>

namespace vardeko::ui {

// The number a spin field's text stands for once the field loses focus: a
// whole number (blanks around it allowed) is brought to the nearest limit,
// and any other text, an empty one included, reads as the lower limit.
int SpinEditValue(const std::string& text, int min, int max);

}  // namespace vardeko::ui
