#include <cstring>
#include <iostream>

#include "app/version.h"
#include "ui/qt/qt_application.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so it works without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "vardeko " VARDEKO_VERSION "\n";
    return 0;
  }
  return vardeko::ui::RunVardeko(argc, argv);
}
