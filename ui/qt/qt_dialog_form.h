#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "ui/platform/platform.h"
#include "ui/qt/qt_controls.h"

namespace vardeko::ui {

class QtDialogWidget;

// A fixed-size dialog whose controls sit at pixel positions. Closing it
// hides it; it lives as long as its owner.
class QtDialogForm : public DialogForm {
 public:
  // owner: the window this dialog stays above (its QWidget), or null.
  QtDialogForm(Platform& platform, QWidget* owner);
  // Defined out of line because widget_ points to a type that is only forward-declared here, and
  // unique_ptr needs the complete type to delete it.
  ~QtDialogForm() override;

  void SetEvents(FormEvents events) override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetBounds(int left, int top, int width, int height) override;
  bool IsMaximized() const override { return false; }
  ScreenRect OuterFrame() const override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool Visible() const override;
  void Show() override;
  void Hide() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void Close() override;

  void SetClientSize(int width, int height) override;
  void MoveTo(int left, int top) override;
  void SetDefaultButton(Button& button) override;
  void SetCancelButton(Button& button) override;
  Label& AddLabel(const std::string& caption, int left, int top, int width, int height,
                  const LabelStyle& style, Control* parent) override;
  Button& AddButton(const std::string& caption, int left, int top, int width, int height,
                    ClickHandler on_click, Control* parent) override;
  Panel& AddPanel(int left, int top, int width, int height, MouseDownHandler on_mouse_down) override;
  SpinEdit& AddSpinEdit(int min, int max, int left, int top, int width, int height,
                        Control* parent) override;
  GroupBox& AddGroupBox(const std::string& caption, int left, int top, int width, int height) override;
  BevelPanel& AddBevelPanel(int left, int top, int width, int height) override;

  QWidget* Widget() const;
  void Dispatch(const std::function<void()>& handler);

 private:
  QWidget* ParentWidget(Control* parent) const;

  Platform& platform_;
  QWidget* owner_;
  std::unique_ptr<QtDialogWidget> widget_;
  FormEvents events_;
  // Holds pointers, so a control keeps its address as the list grows. Being declared after
  // widget_, the list is destroyed before it.
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace vardeko::ui
