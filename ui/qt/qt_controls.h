/*
 * Adapters that offer the platform's control interfaces over Qt actions and widgets. An adapter
 * holds a plain pointer and does not delete what it points to, so the Qt object has to outlive its
 * use. QtControl supplies position, size and enabled state for the interface given as its template
 * argument, and derived classes add what their widget needs. State is read from the Qt object on
 * each call, not copied, so the two cannot disagree. The status bar is split: QtStatusBarWidget
 * stores and paints, and QtStatusBar converts the strings.
 */
#pragma once

#include <string>
#include <vector>

#include <QAction>
#include <QToolButton>
#include <QWidget>

#include "ui/platform/controls.h"

namespace vardeko::ui {

// A menu item over a QAction (a menu's own action for a top-level menu).
class QtMenuItem : public MenuItem {
 public:
  explicit QtMenuItem(QAction* action) : action_(action) {}
  // Without the "&" that marks a menu's Alt key.
  std::string Caption() const override { return QString(action_->text()).remove('&').toStdString(); }
  // An "&" is passed on and marks the Alt key, so Caption() can return less than was set here.
  void SetCaption(const std::string& caption) override { action_->setText(QString::fromStdString(caption)); }
  bool Enabled() const override { return action_->isEnabled(); }
  void SetEnabled(bool enabled) override { action_->setEnabled(enabled); }
  void SetShortcutText(const std::string& keys) override;
  QAction* Action() const { return action_; }

 private:
  QAction* action_;
};

// Position, size and enabled state of any widget.
template <class Interface>
class QtControl : public Interface {
 public:
  explicit QtControl(QWidget* widget) : widget_(widget) {}
  // For a child widget the position counts from its parent's corner, not from the window's.
  int Left() const override { return widget_->x(); }
  int Top() const override { return widget_->y(); }
  int Width() const override { return widget_->width(); }
  int Height() const override { return widget_->height(); }
  void SetBounds(int left, int top, int width, int height) override {
    widget_->setGeometry(left, top, width, height);
  }
  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void Repaint() override {
    // Raising brings the control in front of siblings that cover it; update() only schedules the
    // painting.
    widget_->raise();
    widget_->update();
  }

 protected:
  // Derived classes cast this to their own widget type, which holds because their constructors
  // accept no other.
  QWidget* widget_;
};

class QtSpeedButton : public QtControl<SpeedButton> {
 public:
  explicit QtSpeedButton(QToolButton* button) : QtControl(button) {}
  std::string Caption() const override { return Button()->text().toStdString(); }
  std::string Hint() const override { return Button()->toolTip().toStdString(); }
  QToolButton* Widget() const { return Button(); }

 private:
  QToolButton* Button() const { return static_cast<QToolButton*>(widget_); }
};

// A status bar of fixed-width panels; text that does not fit is cut, as
// are panels beyond the window's edge.
class QtStatusBarWidget : public QWidget {
 public:
  static constexpr int kHeight = 19;
  explicit QtStatusBarWidget(QWidget* parent);
  void SetPanels(std::vector<int> widths);
  const std::vector<QString>& Texts() const { return texts_; }
  // The width of all panels when the last one is only `last` wide.
  int TotalWidthForLastText(int last) const {
    // Adds all widths but the last: panels of 50, 35 and 200 with `last` = 80 give 165. Writing i
    // + 1 < size() avoids the wrap-around of size() - 1 when there are no panels.
    int total = 0;
    for (std::size_t i = 0; i + 1 < widths_.size(); ++i) total += widths_[i];
    return widths_.empty() ? 0 : total + last;
  }
  void SetText(int index, const QString& text);
  const QString& Message() const { return message_; }
  void SetMessage(const QString& text);
  // A width of 0 keeps the bar from setting a lower limit on the window's width.
  QSize sizeHint() const override { return {0, kHeight}; }
  QSize minimumSizeHint() const override { return {0, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> widths_;
  std::vector<QString> texts_;
  QString message_;
};

class QtStatusBar : public StatusBar {
 public:
  explicit QtStatusBar(QtStatusBarWidget* widget) : widget_(widget) {}
  // There is one text per panel, an empty one included, so their number is the panel count.
  int PanelCount() const override { return static_cast<int>(widget_->Texts().size()); }
  std::string PanelText(int index) const override;
  void SetPanelText(int index, const std::string& text) override;
  std::string Message() const override { return widget_->Message().toStdString(); }
  void SetMessage(const std::string& text) override { widget_->SetMessage(QString::fromStdString(text)); }

 private:
  QtStatusBarWidget* widget_;
};

}  // namespace vardeko::ui
