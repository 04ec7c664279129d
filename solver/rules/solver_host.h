#pragma once

#include <string>

namespace vardeko {

// What the specified solver commands need from whoever runs them: the
// window repaints and shows a plain message box; the command line does
// nothing and prints the text.
class SolverHost {
 public:
  virtual ~SolverHost() = default;
  // Repaint the whole board, status bar and caption from Board, now.
  virtual void DrawBoard() = 0;
  // Show the text in the plain message dialog and wait until it is closed.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace vardeko
