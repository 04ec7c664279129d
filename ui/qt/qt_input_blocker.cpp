/*
 * Filters events for the whole application from construction to destruction, swallowing those that
 * IsUserInput names when they are meant for the given window or a widget inside it. The window
 * must outlive the blocker, whose destructor restores the cursor.
 */
#include "ui/qt/qt_input_blocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace vardeko::ui {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

QtInputBlocker::QtInputBlocker(QWidget* window) : window_(window) {
  window_->setCursor(Qt::WaitCursor);
  QCoreApplication::instance()->installEventFilter(this);
}

QtInputBlocker::~QtInputBlocker() {
  QCoreApplication::instance()->removeEventFilter(this);
  window_->unsetCursor();
}

bool QtInputBlocker::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // isAncestorOf stops at window boundaries, so a dialog parented to this window still gets its
  // input.
  if (!widget || (widget != window_ && !window_->isAncestorOf(widget))) return false;
  if (event->type() == QEvent::Close && widget == window_) {
    // Returning true only stops delivery; the event must also be ignored, or Qt would go on to
    // close the window.
    event->ignore();
    return true;
  }
  return IsUserInput(event->type());
}

}  // namespace vardeko::ui
