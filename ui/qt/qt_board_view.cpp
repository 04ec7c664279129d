#include "ui/qt/qt_board_view.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPainter>
#include <QWheelEvent>

#include "ui/platform/input.h"
#include "ui/qt/qt_key_codes.h"

namespace vardeko::ui {

QtBoardView::QtBoardView(QWidget* parent, std::function<void(const std::function<void()>&)> dispatch)
    : QWidget(parent), dispatch_(std::move(dispatch)), canvas_([this] { PresentNow(); }) {
  // paintEvent covers the exposed area from the image, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(0, 0);
}

void QtBoardView::PresentNow() {
  // repaint() paints before it returns, so progress shows even while a handler keeps the event
  // loop waiting.
  if (isVisible()) repaint();
}

void QtBoardView::PresentIfDirty() {
  if (canvas_.TakeDirty()) update();
}

void QtBoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The target is in logical pixels and the source in image pixels: at a ratio of 2, a 10x10 area
  // at (5, 5) is read from 20x20 pixels at (10, 10).
  painter.drawImage(event->rect().topLeft(), canvas_.Image(),
                    QRectF(event->rect().topLeft() * canvas_.Image().devicePixelRatio(),
                           event->rect().size() * canvas_.Image().devicePixelRatio()));
}

void QtBoardView::resizeEvent(QResizeEvent*) {
  // The image is replaced first, so OnResize paints on a blank one of the new size.
  canvas_.Resize(size(), devicePixelRatioF());
  if (events_) dispatch_(events_->OnResize);
}

void QtBoardView::Press(QMouseEvent* event) {
  if (!events_ || !events_->OnMouseDown) return;
  MouseButton button;
  switch (event->button()) {
    case Qt::LeftButton: button = MouseButton::Left; break;
    case Qt::RightButton: button = MouseButton::Right; break;
    case Qt::MiddleButton: button = MouseButton::Middle; break;
    default: return;
  }
  ShiftState shift;
  shift.shift = event->modifiers().testFlag(Qt::ShiftModifier);
  shift.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  // Rounding down keeps a position just outside the widget negative: -0.5 becomes -1, where a
  // plain cast would give 0.
  const int x = static_cast<int>(std::floor(event->position().x()));
  const int y = static_cast<int>(std::floor(event->position().y()));
  dispatch_([this, button, shift, x, y] { events_->OnMouseDown(button, shift, x, y); });
}

void QtBoardView::mousePressEvent(QMouseEvent* event) { Press(event); }

// The second press of a double click is a press like any other.
void QtBoardView::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

// Qt sends moves only while a button is held: each one is a drag.
void QtBoardView::mouseMoveEvent(QMouseEvent* event) {
  if (!events_ || !events_->OnMouseDrag || event->buttons() == Qt::NoButton) return;
  const int x = static_cast<int>(std::floor(event->position().x()));
  const int y = static_cast<int>(std::floor(event->position().y()));
  dispatch_([this, x, y] { events_->OnMouseDrag(x, y); });
}

void QtBoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (!events_ || !events_->OnMouseUp || event->buttons() != Qt::NoButton) return;
  dispatch_(events_->OnMouseUp);
}

void QtBoardView::keyPressEvent(QKeyEvent* event) {
  int key = VirtualKeyFromQt(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
  KeyModifiers modifiers;
  modifiers.shift = event->modifiers().testFlag(Qt::ShiftModifier);
  modifiers.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  modifiers.alt = event->modifiers().testFlag(Qt::AltModifier);
  // The desktop's own keys for undo and redo arrive as Ctrl+Z and Ctrl+Y.
  if (event->matches(QKeySequence::Undo)) {
    key = vk::Z;
    modifiers = {false, true, false};
  } else if (event->matches(QKeySequence::Redo)) {
    key = vk::Y;
    modifiers = {false, true, false};
  }
  // The base class ignores the event, which passes it on to the parent widget.
  if (key == 0 || !events_ || !events_->OnKeyDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  dispatch_([this, key, modifiers] { events_->OnKeyDown(key, modifiers); });
}

void QtBoardView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    // One wheel notch is 120 units and the division drops the rest: 240 gives 2 steps, -120 gives
    // -1 and 60 gives none.
    const int steps = delta.y() / 120;
    if (steps != 0 && events_ && events_->OnZoomWheel) {
      const int x = static_cast<int>(std::floor(event->position().x()));
      const int y = static_cast<int>(std::floor(event->position().y()));
      dispatch_([this, steps, x, y] { events_->OnZoomWheel(steps, x, y); });
    }
    event->accept();
    return;
  }
  if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0) {
    // Shift turns the wheel sideways, for boards wider than the window.
    auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    if (area) {
      // Swapping the axes turns a delta of (0, 120) into (120, 0). Shift is left out, so the
      // scroll area sees a plain horizontal turn.
      QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                           delta.transposed(), event->buttons(), Qt::NoModifier, event->phase(), event->inverted());
      QCoreApplication::sendEvent(area->viewport(), &sideways);
      event->accept();
      return;
    }
  }
  event->ignore();  // the scroll area around the board scrolls
}

}  // namespace vardeko::ui
