/*
 * Translates keys in two steps: a switch for the named keys, then arithmetic for the letter and
 * digit ranges, with 0 for whatever is left.
 */
#include "ui/qt/qt_key_codes.h"

#include "ui/platform/input.h"

namespace vardeko::ui {

int VirtualKeyFromQt(int qt_key, bool keypad) {
  switch (qt_key) {
    case Qt::Key_Plus: return keypad ? vk::Add : vk::OemPlus;
    case Qt::Key_Equal: return vk::OemPlus;  // the same key, without Shift
    case Qt::Key_Minus: return keypad ? vk::Subtract : vk::OemMinus;
    case Qt::Key_Underscore: return vk::OemMinus;
    case Qt::Key_F1: return vk::F1;
    case Qt::Key_F2: return vk::F2;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Enter;
    default: break;
  }
  // Letters and digits have their ASCII codes, whatever the case.
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key - Qt::Key_A + 'A';
  // Keypad digits are left out and fall through to 0.
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9 && !keypad) return qt_key - Qt::Key_0 + '0';
  return 0;
}

}  // namespace vardeko::ui
