#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace vardeko::ui::testing {

// Runs a script on the modal dialog a call opens, once it shows; a dialog
// the script leaves open fails the test and is rejected. Made before the
// call that opens the dialog and kept until it returns. `what` names the
// dialog in the failures ("the dialog", "the browser").
class ModalDialogScript {
 public:
  ModalDialogScript(std::string what, std::function<void(QDialog&)> script)
      : what_(std::move(what)), script_(std::move(script)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(5);
  }
  ~ModalDialogScript() { EXPECT_TRUE(ran_) << what_ << " never showed"; }
  ModalDialogScript(const ModalDialogScript&) = delete;
  ModalDialogScript& operator=(const ModalDialogScript&) = delete;

 private:
  void Tick() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    if (!ran_) {
      ran_ = true;
      script_(*dialog);
    } else if (++ticks_after_ > 100) {
      ADD_FAILURE() << "the script left " << what_ << " open";
      dialog->reject();
    }
  }

  std::string what_;
  std::function<void(QDialog&)> script_;
  QTimer timer_;
  bool ran_ = false;
  int ticks_after_ = 0;
};

}  // namespace vardeko::ui::testing
