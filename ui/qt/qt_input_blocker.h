#pragma once

#include <QObject>
#include <QWidget>

namespace vardeko::ui {

// While it exists, drops the mouse presses, keys and close requests meant
// for one window, and shows a busy cursor over it. Other windows (message
// boxes, the cancel box) get their input as usual.
class QtInputBlocker : public QObject {
 public:
  explicit QtInputBlocker(QWidget* window);
  ~QtInputBlocker() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace vardeko::ui
