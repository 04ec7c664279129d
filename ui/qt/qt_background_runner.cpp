#include "ui/qt/qt_background_runner.h"

#include <exception>
#include <memory>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vardeko::ui {

namespace {

// The box with the Cancel button. Closing it by its title bar cancels too.
class CancelBox : public QWidget {
 public:
  CancelBox(const QString& text, std::atomic<bool>& cancel)
      : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), cancel_(cancel) {
    setWindowTitle("Vardeko");
    setObjectName("CancelBox");
    QFont font("Arial");
    font.setPixelSize(11);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(text, this);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
    button_ = new QPushButton("Cancel", this);
    button_->setObjectName("CancelButton");
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    connect(button_, &QPushButton::clicked, this, [this] { Cancel(); });
    setMinimumWidth(200);
  }

  void PlaceOver(QWidget* window) {
    adjustSize();
    if (!window) return;
    const QRect area = window->frameGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    Cancel();
    event->ignore();  // the box goes when the work has stopped
  }

 private:
  void Cancel() {
    cancel_.store(true);
    button_->setEnabled(false);
    label_->setText("Stopping...");
  }

  std::atomic<bool>& cancel_;
  QLabel* label_;
  QPushButton* button_;
};

}  // namespace

void QtBackgroundRunner::RunCancellable(const std::string& text, std::chrono::milliseconds show_after,
                                        std::atomic<bool>& cancel, const std::function<void()>& work) {
  QWidget* over = QApplication::activeWindow();
  QEventLoop loop;
  std::exception_ptr fault;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      fault = std::current_exception();
    }
    finished.store(true);
    // A queued call is safe from any thread; it runs in the loop below.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });

  std::unique_ptr<CancelBox> box;
  QTimer show_timer;
  show_timer.setSingleShot(true);
  QObject::connect(&show_timer, &QTimer::timeout, [&] {
    if (finished.load()) return;
    box = std::make_unique<CancelBox>(QString::fromStdString(text), cancel);
    box->PlaceOver(over);
    box->show();
    box->raise();
    box->activateWindow();
  });
  show_timer.start(show_after);
  loop.exec();
  // The loop also ends when the program is told to quit; the work then
  // has to stop before anything it uses goes away.
  if (!finished.load()) cancel.store(true);
  worker.join();
  show_timer.stop();
  box.reset();
  if (fault) std::rethrow_exception(fault);
}

}  // namespace vardeko::ui
