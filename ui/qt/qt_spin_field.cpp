/*
 * The line edit's text is the only place the current value is kept: reads parse it, and writes
 * clamp a number and store it as text. Arrow buttons and the Up and Down keys both go through
 * Step. Finishing an edit replaces the typed text with the number it stands for.
 */
#include "ui/qt/qt_spin_field.h"

#include <algorithm>

#include <QKeyEvent>

#include "ui/platform/spin_edit_value.h"

namespace vardeko::ui {

namespace {

constexpr int kButtonWidth = 15;

QToolButton* MakeArrowButton(QWidget* parent, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // Clicking an arrow leaves focus in the line edit, so the click itself does not end the edit.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  return button;
}

}  // namespace

QtSpinField::QtSpinField(QWidget* parent, int min, int max)
    : QWidget(parent), min_(min), max_(max), edit_(new QLineEdit(this)),
      up_(MakeArrowButton(this, Qt::UpArrow)), down_(MakeArrowButton(this, Qt::DownArrow)) {
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  SetValue(min);
  connect(edit_, &QLineEdit::editingFinished, this, [this] { Normalize(); });
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

int QtSpinField::Value() const { return SpinEditValue(edit_->text().toStdString(), min_, max_); }

// std::clamp requires min_ <= max_.
void QtSpinField::SetValue(int value) { edit_->setText(QString::number(std::clamp(value, min_, max_))); }

void QtSpinField::Normalize() { SetValue(Value()); }

void QtSpinField::Step(int delta) {
  if (!isEnabled()) return;
  // Starts from the text as typed, even before Normalize; with max_ 10, stepping up from 10 gives
  // 11, clamped to 10.
  SetValue(Value() + delta);
  edit_->selectAll();
}

void QtSpinField::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int h = height();
  edit_->setGeometry(0, 0, std::max(w - kButtonWidth, 0), h);
  up_->setGeometry(w - kButtonWidth, 0, kButtonWidth, h / 2);
  // Takes the odd pixel: height 21 splits into 10 and 11.
  down_->setGeometry(w - kButtonWidth, h / 2, kButtonWidth, h - h / 2);
}

bool QtSpinField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vardeko::ui
