#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

namespace {

// The offscreen platform says so for every window it cannot raise or size
// by hints; everything else Qt says is worth seeing.
QtMessageHandler previous_handler = nullptr;

void QuietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (previous_handler) previous_handler(type, context, message);
}

}  // namespace

// The window tests run headless: the offscreen platform unless the caller
// chose another, and a private runtime folder so Qt has nothing to warn of.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string runtime_dir;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    char pattern[] = "/tmp/vardeko-ui-test-XXXXXX";
    if (const char* made = mkdtemp(pattern)) {
      runtime_dir = made;
      setenv("XDG_RUNTIME_DIR", made, 1);
    }
  }
  testing::InitGoogleTest(&argc, argv);
  previous_handler = qInstallMessageHandler(QuietMessageHandler);
  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vardeko");
    result = RUN_ALL_TESTS();
  }
  if (!runtime_dir.empty()) std::filesystem::remove_all(runtime_dir);
  return result;
}
