#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vardeko::ui {

// A rectangle of the board area or of the window, in pixels.
struct NoteBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }    // one past the last column
  int Bottom() const { return top + height; }   // one past the last row
  bool Overlaps(const NoteBox& other) const {
    return left < other.Right() && other.left < Right() && top < other.Bottom() && other.top < Bottom();
  }
};

struct NotePoint {
  int x = 0;
  int y = 0;
};

// Where a note of width x height goes: the top-left corner nearest to
// wanted at which the note lies inside room and covers none of keep_clear;
// nothing when no such place exists. The places tried are those flush with
// the room's sides, the boxes' sides (a small gap off) and wanted itself,
// which is where a nearest free place always lies.
std::optional<NotePoint> PlaceNoteBox(const NoteBox& room, int width, int height, NotePoint wanted,
                                      const std::vector<NoteBox>& keep_clear);

// The note's text shortened for a window too small for all of it: the
// first line's first `words` words and "more...", then the other lines
// (what a key does next) as they are.
std::string NoteSummary(const std::string& text, std::size_t words);
// How many words the first line has, the most NoteSummary can keep.
std::size_t NoteFirstLineWords(const std::string& text);

}  // namespace vardeko::ui
