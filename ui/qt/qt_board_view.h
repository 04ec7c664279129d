#pragma once

#include <functional>

#include <QWidget>

#include "ui/platform/form.h"
#include "ui/qt/qt_canvas.h"

namespace vardeko::ui {

// The board area: shows the canvas image and passes mouse presses and
// keys on as the form's events.
class QtBoardView : public QWidget {
 public:
  // dispatch runs one event handler guarded and then shows what it painted.
  QtBoardView(QWidget* parent, std::function<void(const std::function<void()>&)> dispatch);

  QtCanvas& Canvas() { return canvas_; }
  void SetEvents(const FormEvents* events) { events_ = events; }
  // Shows what the canvas holds now.
  void PresentNow();
  // Shows it at the next chance, when something new was painted.
  void PresentIfDirty();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Press(QMouseEvent* event);

  std::function<void(const std::function<void()>&)> dispatch_;
  const FormEvents* events_ = nullptr;
  QtCanvas canvas_;
};

}  // namespace vardeko::ui
