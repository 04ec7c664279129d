#include "ui/qt/qt_background_runner.h"

#include <exception>
#include <memory>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/qt/qt_main_window.h"

namespace vardeko::ui {

namespace {

// The box with the Cancel button. Closing it by its title bar cancels too.
class CancelBox : public QWidget {
 public:
  CancelBox(const QString& text, std::atomic<bool>& cancel)
      : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), cancel_(cancel), text_(text) {
    setWindowTitle("Vardeko");
    setObjectName("CancelBox");
    QFont font("Arial");
    font.setPixelSize(11);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(text, this);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
    progress_ = new QLabel(this);
    progress_->setObjectName("CancelBoxProgress");
    progress_->setAlignment(Qt::AlignCenter);
    layout->addWidget(progress_);
    button_ = new QPushButton("Cancel", this);
    button_->setObjectName("CancelButton");
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    connect(button_, &QPushButton::clicked, this, [this] { Cancel(); });
    setMinimumWidth(200);
  }

  // The seconds so far and what the work says of itself.
  void ShowProgress(const QString& text) { progress_->setText(text); }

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
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) Cancel();
    else QWidget::keyPressEvent(event);
  }

 private:
  void Cancel() {
    cancel_.store(true);
    button_->setEnabled(false);
    label_->setText("Stopping...");
  }

  std::atomic<bool>& cancel_;
  QString text_;
  QLabel* label_;
  QLabel* progress_;
  QPushButton* button_;
};

}  // namespace

void QtBackgroundRunner::RunCancellable(const std::string& text, std::chrono::milliseconds show_after,
                                        std::atomic<bool>& cancel, const std::function<void()>& work,
                                        const std::function<std::string()>& progress) {
  const auto started = std::chrono::steady_clock::now();
  // Over the window the work is for: the active one, or, right after a
  // dialog closed and before the main window is active again, the main one.
  QWidget* over = QApplication::activeWindow();
  if (!over)
    for (QWidget* window : QApplication::topLevelWidgets())
      if (dynamic_cast<QtTopLevelWidget*>(window) && window->isVisible()) over = window;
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
  QTimer tick;
  const auto show_progress = [&] {
    if (!box) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    std::string line = std::to_string(seconds.count()) + " s";
    if (progress) line = progress() + ", " + line;
    box->ShowProgress(QString::fromStdString(line));
  };
  QObject::connect(&tick, &QTimer::timeout, show_progress);
  QTimer show_timer;
  show_timer.setSingleShot(true);
  QObject::connect(&show_timer, &QTimer::timeout, [&] {
    if (finished.load()) return;
    box = std::make_unique<CancelBox>(QString::fromStdString(text), cancel);
    show_progress();
    box->PlaceOver(over);
    tick.start(250);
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
  tick.stop();
  box.reset();
  if (fault) std::rethrow_exception(fault);
}

}  // namespace vardeko::ui
