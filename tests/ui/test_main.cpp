#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>

#include "ui/qt/headless_setup.h"

// The window tests run headless: the offscreen platform unless the caller
// chose another, and a private runtime folder so Qt has nothing to warn of.
int main(int argc, char** argv) {
  vardeko::ui::PrepareHeadlessQt();
  std::string runtime_dir;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    char pattern[] = "/tmp/vardeko-ui-test-XXXXXX";
    if (const char* made = mkdtemp(pattern)) {
      runtime_dir = made;
      setenv("XDG_RUNTIME_DIR", made, 1);
    }
  }
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vardeko");
    result = RUN_ALL_TESTS();
  }
  if (!runtime_dir.empty()) std::filesystem::remove_all(runtime_dir);
  return result;
}
