#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace vardeko::ui {

// An integer field with up and down buttons that takes any typed text and
// brings it to a number within its limits when it loses focus. (Qt's own
// spin box refuses keystrokes that do not make a number in range.)
class QtSpinField : public QWidget {
 public:
  QtSpinField(QWidget* parent, int min, int max);

  // The value the text stands for, as a focus loss leaves it.
  int Value() const;
  void SetValue(int value);
  QString Text() const { return edit_->text(); }
  void SetText(const QString& text) { edit_->setText(text); }
  QLineEdit* Edit() const { return edit_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(int delta);
  void Normalize();

  int min_;
  int max_;
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace vardeko::ui
