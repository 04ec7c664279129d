#include "ui/qt/qt_platform.h"

#include <filesystem>

#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/qt_dialog_form.h"
#include "ui/qt/qt_main_window.h"

namespace vardeko::ui {

QtPlatform::QtPlatform() : dialogs_(&qt_dialogs_) {}

std::unique_ptr<MainWindow> QtPlatform::CreateMainWindow() {
  // The window reaches the dialogs through the platform, so a test's
  // scripted dialogs answer its error reports too.
  return std::make_unique<QtMainWindow>(*this);
}

std::unique_ptr<DialogForm> QtPlatform::CreateDialogForm(Form& owner) {
  auto* main_window = dynamic_cast<QtMainWindow*>(&owner);
  return std::make_unique<QtDialogForm>(*this, main_window ? main_window->Widget() : nullptr);
}

ScreenSize QtPlatform::PrimaryScreenSize() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {screen->size().width(), screen->size().height()};
}

std::string QtPlatform::CurrentDirectory() const { return std::filesystem::current_path().string(); }

}  // namespace vardeko::ui
