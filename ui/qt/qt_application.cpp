#include "ui/qt/qt_application.h"

#include <exception>
#include <memory>

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "ui/main_form/main_form.h"
#include "ui/qt/qt_main_window.h"
#include "ui/qt/qt_platform.h"

namespace vardeko::ui {

int RunVardeko(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vardeko");
  QApplication::setWindowIcon(QIcon(":/vardeko.png"));
  QtPlatform platform;
  std::unique_ptr<TMainForm> main_form;
  RunGuarded(platform.GetDialogs(), [&] { main_form = std::make_unique<TMainForm>(platform); });
  if (!main_form) return 0;
  // A puzzle named on the command line (a file manager's "open with")
  // opens once start-up is over, as Open Puzzle would open it.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() >= 2) {
    const std::string path = arguments.at(1).toStdString();
    QTimer::singleShot(0, [&main_form, &platform, path] {
      RunGuarded(platform.GetDialogs(), [&] { main_form->OpenPuzzleFile(path); });
    });
  }
  RunGuarded(platform.GetDialogs(), [&] { QApplication::exec(); });
  return 0;
}

}  // namespace vardeko::ui
