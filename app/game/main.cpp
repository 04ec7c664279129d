#include "ui/qt/qt_application.h"

int main(int argc, char** argv) { return vardeko::ui::RunVardeko(argc, argv); }
