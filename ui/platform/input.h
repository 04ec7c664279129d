#pragma once

namespace vardeko::ui {

enum class MouseButton { Left, Right, Middle };

// The modifier keys held at the time of a mouse press.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
};

// The modifier keys held with a key press.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Windows virtual-key codes, the codes key handlers receive.
namespace vk {
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int E = 69;
inline constexpr int H = 72;
inline constexpr int N = 78;
inline constexpr int O = 79;
inline constexpr int Q = 81;
inline constexpr int S = 83;
inline constexpr int X = 88;
inline constexpr int Y = 89;
inline constexpr int Z = 90;
inline constexpr int Add = 107;       // keypad plus
inline constexpr int Subtract = 109;  // keypad minus
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int OemPlus = 187;   // the plus/equals key of the main keyboard
inline constexpr int OemMinus = 189;  // the minus key of the main keyboard
}  // namespace vk

}  // namespace vardeko::ui
