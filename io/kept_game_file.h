#pragma once

#include <cstdint>
#include <string>

#include "io/puzzle_file.h"
#include "model/cell_grid.h"

namespace vardeko {

// The whole game as the program keeps it between runs, so a player takes
// up tomorrow what they left today.
struct KeptGame {
  // The puzzle as last stored, the solution when there is one, and the
  // board (the marks in Play mode, the puzzle being made in Edit mode).
  PuzzleFileContents position;
  int mode = 0;
  std::string file_name;
  bool changed = false;  // the puzzle had changes not saved to its file
  CellGrid bookmark;
  std::int64_t play_milliseconds = 0;
  bool finished = false;  // solved: the play time is final
};

// A puzzle file (puzzle, solution, progress) that any puzzle reader opens,
// followed by the rest of the game under a header of its own. Written
// atomically; throws FileError when it cannot be.
void WriteKeptGame(const KeptGame& game, const std::string& path);
// Throws FileError when the file cannot be read or is not a kept game.
KeptGame ReadKeptGame(const std::string& path);

}  // namespace vardeko
