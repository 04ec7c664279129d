#pragma once

#include <string>

#include "io/puzzle_file.h"
#include "model/board_model.h"

namespace vardeko::cli {

// Thrown for a file that cannot be used; main() prints it and exits 2.
struct CliFileError {
  std::string message;
};

// Reads FILE as "Open Puzzle" does: the model takes the file's size, its
// puzzle, and as Board the progress section when there is one, otherwise
// the puzzle. The file's contents are returned for commands that write
// the file back.
PuzzleFileContents LoadPosition(const std::string& path, BoardModel& model);

// The file that "Save Progress" writes for the model's state.
std::string FormatProgressFile(const BoardModel& model, const PuzzleFileContents& contents);

}  // namespace vardeko::cli
