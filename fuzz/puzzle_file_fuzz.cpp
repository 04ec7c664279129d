// Arbitrary bytes through the puzzle-file reader. Beyond not crashing, a
// file that reads must write back and read again to the same grids (the
// solution's Empty cells come back as Water), and the written text must
// not change on a second round.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/file_error.h"
#include "io/puzzle_file.h"
#include "io/text_lines.h"

namespace {

using namespace vardeko;

// The trap ends the process in every build type, where an assert would vanish under NDEBUG, so the
// fuzzer records the input as a crash.
void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Board cells run from 1 to Rows and 1 to Cols, with a ring one cell wide around them. For a 3 x 4
// grid this checks rows 0 and 4 and columns 0 and 5, 18 cells in all. Code that looks at the four
// neighbours of an edge cell reads this ring without a bounds test.
bool RingIsEmpty(const CellGrid& grid) {
  for (int r = 0; r <= grid.Rows() + 1; ++r)
    for (int c = 0; c <= grid.Cols() + 1; ++c)
      if ((r == 0 || c == 0 || r == grid.Rows() + 1 || c == grid.Cols() + 1) && grid[r][c] != Empty) return false;
  return true;
}

void RequireShape(const CellGrid& grid, const PuzzleFileContents& contents) {
  Require(grid.Rows() == contents.Rows && grid.Cols() == contents.Cols && RingIsEmpty(grid));
}

std::string Write(const PuzzleFileContents& contents) {
  TextLines lines;
  WritePuzzleLines(lines, contents.Rows, contents.Cols, contents.Puzzle,
                   contents.Solution ? &*contents.Solution : nullptr,
                   contents.Progress ? &*contents.Progress : nullptr);
  return lines.ToText();
}

// A FileError passes through to the caller, since it means a refusal on the first read but a
// failure on the second.
PuzzleReadResult Read(std::string_view text) {
  TextLines lines;
  lines.LoadFromText(text);
  return ReadPuzzleLines(lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PuzzleReadResult result;
  try {
    result = Read(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const FileError&) {
    return 0;
  }
  // On two bools, != is exclusive or: a read gives either contents or a bad clue, never both or
  // neither.
  Require(result.contents.has_value() != result.bad_clue.has_value());
  if (result.bad_clue) {
    // Game::OpenFile sizes its board from these two numbers when the clue is bad, so they must
    // describe a real board.
    Require(result.bad_clue->Rows >= 1 && result.bad_clue->Cols >= 1);
    return 0;
  }
  const PuzzleFileContents& contents = *result.contents;
  RequireShape(contents.Puzzle, contents);
  for (int r = 1; r <= contents.Rows; ++r)
    for (int c = 1; c <= contents.Cols; ++c) {
      const Cell v = contents.Puzzle[r][c];
      // Land and Water marks must not turn up in the puzzle grid; they belong to the solution and
      // progress grids.
      Require(v == Empty || v == Border || (v >= 1 && v <= MaxClue));
    }
  if (contents.Solution) RequireShape(*contents.Solution, contents);
  if (contents.Progress) RequireShape(*contents.Progress, contents);

  const std::string text = Write(contents);
  PuzzleReadResult again;
  try {
    again = Read(text);
  } catch (const FileError&) {
    __builtin_trap();  // what the writer wrote must read
  }
  Require(again.contents.has_value());
  const PuzzleFileContents& reread = *again.contents;
  Require(reread.Rows == contents.Rows && reread.Cols == contents.Cols);
  Require(reread.Puzzle == contents.Puzzle);
  Require(reread.Solution.has_value() == contents.Solution.has_value());
  if (contents.Solution) {
    // The expected grid is a copy, because contents must stay as first read for the checks below.
    CellGrid expected = *contents.Solution;
    for (int r = 1; r <= expected.Rows(); ++r)
      for (int c = 1; c <= expected.Cols(); ++c)
        if (expected[r][c] == Empty) expected[r][c] = Water;
    Require(*reread.Solution == expected);
  }
  Require(reread.Progress.has_value() == contents.Progress.has_value());
  // Progress gets no such replacement: an undecided cell has to come back undecided.
  if (contents.Progress) Require(*reread.Progress == *contents.Progress);
  Require(Write(reread) == text);
  return 0;
}
