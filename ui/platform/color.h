#pragma once

#include <cstdint>

namespace vardeko::ui {

// A colour in the Windows layout the settings file uses: red in the lowest
// byte, then green, then blue (0x00BBGGRR). Bits above 24 are ignored.
using Color = std::int32_t;

inline constexpr int RedOf(Color c) { return c & 0xFF; }
inline constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
inline constexpr int BlueOf(Color c) { return (c >> 16) & 0xFF; }
inline constexpr Color MakeColor(int red, int green, int blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

inline constexpr Color ColorBlack = MakeColor(0, 0, 0);
inline constexpr Color ColorGray = MakeColor(128, 128, 128);

}  // namespace vardeko::ui
