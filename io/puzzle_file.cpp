#include "io/puzzle_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "io/file_error.h"
#include "io/message_quote.h"
#include "io/number_text.h"

namespace vardeko {

namespace {

const char* SectionName(Section section) {
  switch (section) {
    case Section::Puzzle: return "puzzle";
    case Section::Solution: return "solution";
    case Section::Progress: return "progress";
  }
  return "";
}

// Line numbers in messages count from 1, as an editor shows them.
[[noreturn]] void LineFault(std::size_t index, const std::string& what) {
  throw FileError("Line " + std::to_string(index + 1) + " of the puzzle file: " + what);
}

// A token as the error message shows it: short enough for a message box.
std::string QuotedToken(std::string_view token) { return QuotedForMessage(token, '\'', 20); }

// A run of digits (with a sign) that ParseDecimal refused can only be too
// large; anything else is not a number at all.
bool IsDigitRun(std::string_view token) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  // A lone sign leaves nothing here and counts as no number, not as one too large.
  return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Plural(std::size_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

int ReadDimension(const TextLines& lines, std::size_t index, const char* name) {
  // Needs its own test because a line past the end reads as empty text, which would otherwise be
  // reported as a bad number.
  if (index >= lines.Count()) LineFault(index, std::string("the number of ") + name + " is missing.");
  std::int32_t value = 0;
  try {
    value = ParseDecimal(lines.Line(index));
  } catch (const FileError&) {
    LineFault(index, std::string("the number of ") + name + " is not a whole number.");
  }
  if (value < 1) LineFault(index, std::string("the number of ") + name + " must be at least 1.");
  return value;
}

// Serves two cases: a row cut short, and a row whose line does not exist. The latter reads as
// empty text and so fails at its first column.
[[noreturn]] void ShortRowFault(Section section, const TextLines& lines, std::size_t index, int row, int cols) {
  LineFault(index, std::string(index >= lines.Count() ? "is missing: " : "has too few cells: ") + "row " +
                       std::to_string(row) + " of the " + SectionName(section) + " section needs " +
                       std::to_string(cols) + " cells.");
}

// Reads the cols cells of one section row into `out`. Returns false on a
// puzzle-section clue outside 1..99, which ends the reading.
bool ReadSectionRow(Section section, const TextLines& lines, std::size_t index, int row, int cols,
                    std::vector<Cell>& out) {
  const std::string_view text = lines.Line(index);
  std::size_t p = 0;
  for (int col = 1; col <= cols; ++col) {
    if (p >= text.size()) ShortRowFault(section, lines, index, row, cols);
    const char ch = text[p];
    if (IsSymbol(section, ch)) {
      out.push_back(SymbolCell(section, ch));
      ++p;
      continue;
    }
    // A number takes every character up to the next symbol, so "12-#" in the puzzle section gives
    // three cells: 12, Empty and Border.
    std::size_t end = p;
    while (end < text.size() && !IsSymbol(section, text[end])) ++end;
    const std::string_view token = text.substr(p, end - p);
    std::int32_t value = 0;
    try {
      value = ParseDecimal(token);
    } catch (const FileError&) {
      // The column counts cells, not characters: in "12-x" the faulty token is reported in column
      // 3.
      LineFault(index, QuotedToken(token) + " in column " + std::to_string(col) +
                           (IsDigitRun(token) ? " is too large a number." : " is not a whole number."));
    }
    // A token never starts with '-', which is a symbol in each section, so the lower bound only
    // catches 0. The range is tested for the puzzle section alone.
    if (section == Section::Puzzle && (value < 1 || value > MaxClue)) return false;
    out.push_back(value);
    p = end;
  }
  // Reading stops after cols cells; further text on the line is not looked at.
  return true;
}

// On true, `out` holds rows * cols cells in row-major order; on false it is only partly filled and
// must not be turned into a grid. False can only come from the puzzle section.
bool ReadSection(Section section, const TextLines& lines, std::size_t first, int rows, int cols,
                 std::vector<Cell>& out) {
  out.clear();
  for (int row = 1; row <= rows; ++row) {
    if (!ReadSectionRow(section, lines, first + static_cast<std::size_t>(row - 1), row, cols, out))
      return false;
  }
  return true;
}

// Expects rows * cols cells. The + 1 skips the left ring cell, and the ring keeps its Empty fill.
// With 5 columns, row 2 is copied from cells 5 to 9.
CellGrid ToGrid(const std::vector<Cell>& cells, int rows, int cols) {
  CellGrid grid(rows, cols);
  for (int r = 1; r <= rows; ++r)
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(r - 1) * cols, cols, grid[r] + 1);
  return grid;
}

}  // namespace

// The same set decides where a number ends in ReadSectionRow. A '*' in a puzzle row is therefore
// no symbol but part of a token, and "5*" is refused as not a whole number.
bool IsSymbol(Section section, char ch) {
  switch (section) {
    case Section::Puzzle: return ch == '#' || ch == '-';
    case Section::Solution: return ch == '#' || ch == '-' || ch == '*';
    case Section::Progress: return ch == '#' || ch == '-' || ch == '*' || ch == '%';
  }
  return false;
}

// Call only after IsSymbol has accepted the character, since anything unknown becomes Empty. The
// '-' depends on the section: a solution has no undecided cells, so there it means Land.
Cell SymbolCell(Section section, char ch) {
  switch (ch) {
    case '#': return Border;
    case '*': return Water;
    case '%': return Land;
    case '-': return section == Section::Solution ? Land : Empty;
  }
  return Empty;
}

// Meant for values of 0 and below; clues are written as numbers. Codes a section has no symbol for
// are folded: Water and Land both become '-' in the puzzle section, and Empty becomes '*' in the
// solution section, so it reads back as Water.
char SymbolFor(Section section, Cell value) {
  if (value == Border) return '#';
  switch (section) {
    case Section::Puzzle: return '-';
    case Section::Solution: return value == Land ? '-' : '*';
    case Section::Progress:
      if (value == Water) return '*';
      if (value == Land) return '%';
      return '-';
  }
  return '-';
}

PuzzleReadResult ReadPuzzleLines(const TextLines& lines) {
  const int rows = ReadDimension(lines, 0, "rows");
  // Once this succeeds the list has at least two lines, so Count() - 2 below cannot wrap around.
  const int cols = ReadDimension(lines, 1, "columns");

  // Check the stated size against what the file holds before any grid is
  // made, so a short file cannot ask for an enormous board.
  if (static_cast<std::size_t>(rows) > lines.Count() - 2)
    LineFault(0, std::to_string(rows) + " rows are stated, but the file has only " +
                     Plural(lines.Count() - 2, "line") + " for them.");
  // A cell takes at least one character, so the longest row is an upper limit for the columns.
  // Rows that are individually too short are found later, while reading cells.
  std::size_t longest = 0;
  for (int r = 0; r < rows; ++r) longest = std::max(longest, lines.Line(2 + static_cast<std::size_t>(r)).size());
  if (static_cast<std::size_t>(cols) > longest)
    LineFault(1, std::to_string(cols) + " columns are stated, but no puzzle row has that many characters.");

  PuzzleReadResult result;
  std::vector<Cell> cells;
  if (!ReadSection(Section::Puzzle, lines, 2, rows, cols, cells)) {
    // The report puts up a blank board of the stated size: only when the
    // file really holds that many cells, so its size bounds the memory.
    for (int row = 1; row <= rows; ++row) {
      // The dimensions occupy indices 0 and 1, so row 1 is at index 2.
      const std::size_t index = 1 + static_cast<std::size_t>(row);
      if (lines.Line(index).size() < static_cast<std::size_t>(cols))
        ShortRowFault(Section::Puzzle, lines, index, row, cols);
    }
    result.bad_clue = BadClue{rows, cols};
    return result;
  }
  PuzzleFileContents contents;
  contents.Rows = rows;
  contents.Cols = cols;
  contents.Puzzle = ToGrid(cells, rows, cols);

  const auto r = static_cast<std::size_t>(rows);
  // The header must match exactly and follow the last puzzle row directly; otherwise the file
  // counts as having no solution.
  if (lines.Count() > r + 2 && lines.Line(r + 2) == kSolutionHeader) {
    // The result can be ignored: outside the puzzle section a fault throws and false is never
    // returned.
    ReadSection(Section::Solution, lines, r + 3, rows, cols, cells);
    contents.Solution = ToGrid(cells, rows, cols);
  }
  // A solution takes its header and r rows. With 4 rows the puzzle fills indices 2 to 5, so the
  // progress header is expected at 6 without a solution and at 11 with one.
  const std::size_t h = r + 2 + (contents.Solution ? r + 1 : 0);
  if (lines.Count() > h && lines.Line(h) == kProgressHeader) {
    ReadSection(Section::Progress, lines, h + 1, rows, cols, cells);
    contents.Progress = ToGrid(cells, rows, cols);
  }
  result.contents = std::move(contents);
  return result;
}

CellGrid ReadSectionGrid(Section section, const TextLines& lines, std::size_t first, int rows, int cols) {
  std::vector<Cell> cells;
  if (!ReadSection(section, lines, first, rows, cols, cells))
    LineFault(first, "a row holds a clue below 1 or above " + std::to_string(MaxClue) + ".");
  return ToGrid(cells, rows, cols);
}

// The row pointer must be the start of a grid row, ring cell included, as operator[] gives it; the
// ring cell at index 0 is skipped.
std::string FormatSectionRow(Section section, const Cell* row, int cols) {
  std::string text;
  for (int c = 1; c <= cols; ++c) {
    const Cell v = row[c];
    if (v > 0) text += std::to_string(v);
    else text += SymbolFor(section, v);
  }
  return text;
}

// A null solution or progress pointer leaves out that section and its header. Each grid passed
// must have at least rows x cols playing cells.
void WritePuzzleLines(TextLines& lines, int rows, int cols, const CellGrid& puzzle,
                      const CellGrid* solution, const CellGrid* progress) {
  lines.Clear();
  lines.Append(std::to_string(rows));
  lines.Append(std::to_string(cols));
  for (int r = 1; r <= rows; ++r) lines.Append(FormatSectionRow(Section::Puzzle, puzzle[r], cols));
  if (solution) {
    lines.Append(kSolutionHeader);
    for (int r = 1; r <= rows; ++r) lines.Append(FormatSectionRow(Section::Solution, (*solution)[r], cols));
  }
  if (progress) {
    lines.Append(kProgressHeader);
    for (int r = 1; r <= rows; ++r) lines.Append(FormatSectionRow(Section::Progress, (*progress)[r], cols));
  }
}

}  // namespace vardeko
