#pragma once

#include <optional>
#include <string>

#include "io/text_lines.h"
#include "model/cell_grid.h"

namespace vardeko {

// The three sections of a puzzle file, each with its own symbol set.
enum class Section { Puzzle, Solution, Progress };

inline constexpr const char* kSolutionHeader = "solution";
inline constexpr const char* kProgressHeader = "progress";

// A section's symbols for the cells that are no clue ('#', '-', '*', '%',
// as the section has them): whether a character is one, its cell, and the
// symbol of a cell.
bool IsSymbol(Section section, char ch);
Cell SymbolCell(Section section, char ch);
char SymbolFor(Section section, Cell value);

// A puzzle file's contents, read whole before anything is put in place.
struct PuzzleFileContents {
  int Rows = 0;
  int Cols = 0;
  CellGrid Puzzle;
  std::optional<CellGrid> Solution;
  std::optional<CellGrid> Progress;
};

// A file whose puzzle section holds a clue below 1 or above 99: the caller
// reports it and puts up a blank puzzle of the stated size.
struct BadClue {
  int Rows = 0;
  int Cols = 0;
};

struct PuzzleReadResult {
  // Set when the file was read whole; otherwise bad_clue is set.
  std::optional<PuzzleFileContents> contents;
  std::optional<BadClue> bad_clue;
};

// Reads the line list. Any other fault (a dimension that is missing, not a
// number, below 1 or larger than the file can hold; a token that is not a
// number; a short or missing row) throws FileError naming the line.
PuzzleReadResult ReadPuzzleLines(const TextLines& lines);

// Reads `rows` rows of one section's symbols from line `first` on, as the
// file reader does; throws FileError on a short row or a bad token.
CellGrid ReadSectionGrid(Section section, const TextLines& lines, std::size_t first, int rows, int cols);

// The text of one section row: cells [1..cols] of a grid row.
std::string FormatSectionRow(Section section, const Cell* row, int cols);

// Fills the line list: dimensions, puzzle, then solution and progress when given.
void WritePuzzleLines(TextLines& lines, int rows, int cols, const CellGrid& puzzle,
                      const CellGrid* solution, const CellGrid* progress);

}  // namespace vardeko
