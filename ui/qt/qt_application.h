#pragma once

namespace vardeko::ui {

// Runs the game: the application object, the main window, the message
// loop. Returns 0 however the program ends.
int RunVardeko(int argc, char** argv);

}  // namespace vardeko::ui
