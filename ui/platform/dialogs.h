#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/puzzle_library.h"
#include "ui/platform/color.h"

namespace vardeko::ui {

// What a file dialog starts with. The filter is written as pairs of a
// description and a pattern, all separated by "|" ("Text|*.txt|All|*.*").
struct FileDialogOptions {
  std::string default_extension;
  std::string filter;
  // Relative to the current directory unless absolute.
  std::string initial_dir;
};

// The choices of the Random Puzzle dialog.
struct RandomPuzzleChoice {
  int rows = 10;
  int cols = 10;
  int difficulty = 1;  // 0 Easy, 1 Medium, 2 Hard
  bool symmetric = false;  // clue cells symmetric under a half turn
};

// The answers to the question asked before unsaved work is closed.
enum class SaveChoice { Save, Discard, Cancel };

// The program's modal dialogs. Tests answer them from a script.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The plain message dialog: the text and one OK button, no icon.
  virtual void ShowMessage(const std::string& text) = 0;
  // Buttons OK and Cancel; true for OK.
  virtual bool MessageBoxOkCancel(const std::string& text, const std::string& caption) = 0;
  // Buttons Save, Discard and Cancel, as a desktop asks before closing
  // unsaved work.
  virtual SaveChoice AskSaveChanges(const std::string& text) = 0;
  // Size and difficulty of a random puzzle; nothing when cancelled.
  virtual std::optional<RandomPuzzleChoice> AskRandomPuzzle(const RandomPuzzleChoice& initial) = 0;
  // The puzzle browser: the folders with their puzzles' size, state and
  // best time, the first unsolved one selected. The chosen puzzle's path,
  // or nothing when cancelled.
  virtual std::optional<std::string> ChoosePuzzle(const std::vector<game::PuzzleFolder>& folders) = 0;
  // A window of reading text with a caption, closed with Escape or its button.
  virtual void ShowText(const std::string& caption, const std::string& text) = 0;
  // The standard error report: a fault's text in a box titled "Vardeko".
  virtual void ShowErrorReport(const std::string& text) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
  virtual std::optional<Color> ChooseColor(Color initial) = 0;
};

}  // namespace vardeko::ui
