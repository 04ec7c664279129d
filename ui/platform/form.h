#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/canvas.h"
#include "ui/platform/controls.h"
#include "ui/platform/note_placement.h"

namespace vardeko::ui {

// The events a form passes to its logic. Each runs guarded: a fault is
// shown in the standard error report and the program goes on.
struct FormEvents {
  std::function<void()> OnPaint;
  std::function<void()> OnResize;
  // Each time the form is shown, once, before it takes input; coming back
  // from a modal dialog it opened does not run it again.
  std::function<void()> OnActivate;
  // Asked first when the form is about to close, by its Close() or by the
  // title-bar button: false keeps it open.
  std::function<bool()> OnCloseQuery;
  // The form is closing.
  std::function<void()> OnClose;
  MouseDownHandler OnMouseDown;
  // The window became active and shown (true), or inactive or minimized.
  std::function<void(bool present)> OnPresenceChanged;
  // The pointer moved with a button held, and the button came up.
  std::function<void(int x, int y)> OnMouseDrag;
  std::function<void()> OnMouseUp;
  std::function<void(int virtual_key, KeyModifiers modifiers)> OnKeyDown;
  // Ctrl and the mouse wheel at a point: steps up (positive) or down.
  std::function<void(int steps, int x, int y)> OnZoomWheel;
};

// A rectangle on the screen, in pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A top-level window. Left, Top, Width and Height are the outer position
// and size, frame, caption and menu included; the window never grows
// beyond the screen's available area.
class Form {
 public:
  virtual ~Form() = default;

  virtual void SetEvents(FormEvents events) = 0;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual bool IsMaximized() const = 0;
  // Where the window really is on the screen: its outer frame as the
  // desktop draws it.
  virtual ScreenRect OuterFrame() const = 0;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Runs OnClose, then hides the form; closing the main window ends the program.
  virtual void Close() = 0;
};

// The program's main window: a main menu, a board area painted through a
// canvas, speed buttons on the board area and a status bar. Its Width and
// Height are the board area's plus a fixed allowance for the frame, menu
// and status bar, so the board's layout follows them; when the board area
// is larger than the screen it scrolls, and they exceed OuterFrame().
class MainWindow : public Form {
 public:
  // The canvas of the board area: the client area between the menu bar
  // and the status bar, whose origin is the origin of every coordinate.
  virtual Canvas& GetCanvas() = 0;

  // A top-level menu; with a handler it is an item of its own, without sub-items.
  virtual MenuItem& AddMenu(const std::string& caption, ClickHandler on_click = {}) = 0;
  virtual MenuItem& AddMenuItem(MenuItem& menu, const std::string& caption, ClickHandler on_click) = 0;
  virtual void AddMenuSeparator(MenuItem& menu) = 0;
  virtual SpeedButton& AddSpeedButton(const std::string& caption, const std::string& hint,
                                      ClickHandler on_click) = 0;
  virtual StatusBar& AddStatusBar(const std::vector<int>& panel_widths) = 0;

  // While busy the window shows a busy cursor and still repaints, but drops
  // every mouse press, key and close request meant for it, also those that
  // arrived during the busy time. Other windows (message boxes) work as usual.
  virtual void SetBusy(bool busy) = 0;
  // The board area becomes at least as large as a window of this outer
  // size would hold, scrolling inside the window as it stands.
  virtual void GrowBoardArea(int width, int height) = 0;
  // Scrolls the board area, when it is larger than the window, so that the
  // rectangle (board area coordinates) is in view.
  virtual void EnsureVisible(int x, int y, int width, int height) = 0;
  // A small note of text by the board area's point (x, y), over the board,
  // without moving or resizing the window; it is part of the window, kept
  // inside it, and scrolls with the board. It covers none of keep_clear
  // (board area boxes) where the window has room for that, moving off its
  // point and, in a small window, shortening its text to a summary. It
  // hides while the window is inactive or minimized. Empty text hides it.
  virtual void ShowNote(const std::string& text, int x, int y, const std::vector<NoteBox>& keep_clear) = 0;
  virtual std::string Note() const = 0;
  // Runs the task once on the user-interface thread after the delay, as an
  // event of this window; never after the window is gone.
  virtual void RunLater(int milliseconds, std::function<void()> task) = 0;
};

// A fixed-size dialog window made of controls; positions are client-area pixels.
class DialogForm : public Form {
 public:
  virtual void SetClientSize(int width, int height) = 0;
  // Moves the form, keeping its size; a place that would put part of it
  // off the screen becomes the nearest one wholly on it.
  virtual void MoveTo(int left, int top) = 0;
  // Enter presses the default button wherever the focus is but on another
  // button; Escape presses the cancel button, or closes the form when it
  // has none.
  virtual void SetDefaultButton(Button& button) = 0;
  virtual void SetCancelButton(Button& button) = 0;
  // parent: a group box or bevel panel the control sits in, or null for the form itself.
  virtual Label& AddLabel(const std::string& caption, int left, int top, int width, int height,
                          const LabelStyle& style = {}, Control* parent = nullptr) = 0;
  virtual Button& AddButton(const std::string& caption, int left, int top, int width, int height,
                            ClickHandler on_click, Control* parent = nullptr) = 0;
  virtual Panel& AddPanel(int left, int top, int width, int height, MouseDownHandler on_mouse_down) = 0;
  virtual SpinEdit& AddSpinEdit(int min, int max, int left, int top, int width, int height,
                                Control* parent = nullptr) = 0;
  virtual GroupBox& AddGroupBox(const std::string& caption, int left, int top, int width,
                                int height) = 0;
  virtual BevelPanel& AddBevelPanel(int left, int top, int width, int height) = 0;
};

}  // namespace vardeko::ui
