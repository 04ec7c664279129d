#pragma once

#include <functional>
#include <string>

#include "ui/platform/color.h"
#include "ui/platform/input.h"

namespace vardeko::ui {

using ClickHandler = std::function<void()>;
using MouseDownHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;

// An item of a form's main menu: a top-level menu or an entry in one.
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // The keys shown beside the caption, as "Ctrl+Z"; the window's key
  // handler does what they say.
  virtual void SetShortcutText(const std::string& keys) = 0;
};

// A control placed on a form at a pixel position.
class Control {
 public:
  virtual ~Control() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Draws the control again now, over whatever the form painted.
  virtual void Repaint() = 0;
};

// A flat button with a caption and a hint; it never takes the keyboard focus.
class SpeedButton : public Control {
 public:
  virtual std::string Caption() const = 0;
  virtual std::string Hint() const = 0;
};

// A status bar along the bottom edge, with fixed-width text panels.
class StatusBar {
 public:
  virtual ~StatusBar() = default;
  virtual int PanelCount() const = 0;
  virtual std::string PanelText(int index) const = 0;
  virtual void SetPanelText(int index, const std::string& text) = 0;
  // A short note in the space right of the panels; empty hides it.
  virtual std::string Message() const = 0;
  virtual void SetMessage(const std::string& text) = 0;
};

// The controls dialogs are made of.

// How a label looks; the default is plain text at the left in the form's font.
struct LabelStyle {
  bool centered = false;
  bool sunken_border = false;
  std::string font_name;  // empty: the form's font
  int font_points = 0;    // with font_name
};

class Label : public Control {
 public:
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

class Button : public Control {
 public:
  virtual std::string Caption() const = 0;
};

// A plain panel whose background colour is the point (a colour swatch).
class Panel : public Control {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

// An integer field with up and down buttons and limits, in which any text
// can be typed. When the field loses focus its text is brought to a number
// within the limits (see SpinEditValue); Value reads the field as that
// leaves it, so a typed text counts even before the focus moves on.
class SpinEdit : public Control {
 public:
  virtual int Value() const = 0;
  virtual void SetValue(int value) = 0;
  virtual std::string Text() const = 0;
  // Replaces the text as typing would, without bringing it within the limits.
  virtual void SetText(const std::string& text) = 0;
};

// A sunken frame that other controls can sit in.
class BevelPanel : public Control {};

class GroupBox : public Control {
 public:
  virtual std::string Caption() const = 0;
};

}  // namespace vardeko::ui
