#pragma once

#include <cstdint>
#include <string>

namespace vardeko::game {

// What an operation changed on screen, so the window repaints what it must
// and no more. The mid-end has already brought the island status up to
// date where the paint needs it.
struct Changes {
  enum class Paint : std::uint8_t {
    None,
    Cell,         // the cell at row, col
    Island,       // the island through row, col
    ClearedLand,  // the cell at row, col, then the islands beside it
    EveryCell,    // every cell, over the board area as it stands
    Board,        // the whole board, status bar, caption and speed buttons
  };
  Paint paint = Paint::None;
  int row = 0;
  int col = 0;
  bool caption = false;  // the file name changed
  bool mode = false;     // the mode changed
  bool resized = false;     // the board has a new size: the window is fitted to it
  bool new_puzzle = false;  // another puzzle replaced the old one: the cursor starts over
  bool bad_clue = false;    // the file opened has a clue out of range: FinishBadClue follows
  bool solved = false;      // a mark completed the puzzle
  // A mark at row, col was refused; why, for the player.
  std::string refusal;

  static Changes Of(Paint paint, int row = 0, int col = 0) {
    Changes changes;
    changes.paint = paint;
    changes.row = row;
    changes.col = col;
    return changes;
  }
};

}  // namespace vardeko::game
