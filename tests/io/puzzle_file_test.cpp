/*
 * Drives the puzzle reader and writer on text held in memory. Text is split into TextLines,
 * parsed, compared with small grids and often written back. A read can end in three ways, each
 * tested here: with contents, with a bad clue that carries the stated size, or with a thrown
 * FileError. The symbols of a cell differ between the puzzle, solution and progress sections, so
 * the tables give a section with each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/puzzle_file.h"
#include "io/text_lines.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;
using testing::GridText;

// Hands back the result undecided, so a test can tell contents from a bad clue; a FileError passes
// straight through.
PuzzleReadResult Read(const std::string& text) {
  TextLines lines;
  lines.LoadFromText(text);
  return ReadPuzzleLines(lines);
}

// For texts that should give contents. A bad clue becomes a runtime_error carrying the text, which
// keeps the dereference below it valid; a FileError is not caught here.
PuzzleFileContents ReadWhole(const std::string& text) {
  PuzzleReadResult result = Read(text);
  if (!result.contents) throw std::runtime_error("bad clue in:\n" + text);
  return std::move(*result.contents);
}

// The inverse of ReadWhole. A section that is absent is passed as a null pointer and leaves no
// header in the text. The pointers refer into contents and are needed only during the call.
std::string Write(const PuzzleFileContents& contents) {
  TextLines lines;
  WritePuzzleLines(lines, contents.Rows, contents.Cols, contents.Puzzle,
                   contents.Solution ? &*contents.Solution : nullptr,
                   contents.Progress ? &*contents.Progress : nullptr);
  return lines.ToText();
}

// The 3 x 4 puzzle with one Border cell, its solution, and a position in
// which two cells are marked.
const std::string kExamplePuzzle = "3\r\n4\r\n2---\r\n--#-\r\n---1\r\n";
// The same character changes meaning between sections: '-' is Land in a solution but Empty in a
// progress section, while '*' is Water in both.
const std::string kExampleSolution = "solution\r\n2***\r\n-*#*\r\n***1\r\n";
// Only this section can tell all three states apart, with '%' for Land. The two marked cells are
// the '*' in row 1 and the '%' in row 2.
const std::string kExampleProgress = "progress\r\n2*--\r\n%-#-\r\n---1\r\n";

TEST(PuzzleFile, ExampleRoundTripsByteForByte) {
  // In the pictures '.' is Empty, '~' is Water, 'o' is Land and '#' is Border, whichever section
  // the grid belongs to.
  const CellGrid puzzle = GridFromPicture({"2...", "..#.", "...1"});
  const CellGrid solution = GridFromPicture({"2~~~", "o~#~", "~~~1"});
  const CellGrid progress = GridFromPicture({"2~..", "o.#.", "...1"});
  // All four combinations are run, so the progress header is also met directly after the puzzle
  // rows, where a solution would otherwise stand.
  for (bool with_solution : {true, false}) {
    for (bool with_progress : {true, false}) {
      const std::string text = kExamplePuzzle + (with_solution ? kExampleSolution : "") +
                               (with_progress ? kExampleProgress : "");
      const PuzzleFileContents contents = ReadWhole(text);
      EXPECT_EQ(contents.Rows, 3);
      EXPECT_EQ(contents.Cols, 4);
      EXPECT_EQ(contents.Puzzle, puzzle);
      EXPECT_EQ(contents.Solution.has_value(), with_solution);
      if (with_solution) {
        EXPECT_EQ(*contents.Solution, solution);
      }
      EXPECT_EQ(contents.Progress.has_value(), with_progress);
      if (with_progress) {
        EXPECT_EQ(*contents.Progress, progress);
      }
      EXPECT_EQ(Write(contents), text);
    }
  }
}

TEST(PuzzleFile, LfAndCrLineEndsReadLikeCrLf) {
  const std::string crlf = kExamplePuzzle + kExampleSolution + kExampleProgress;
  for (const char* end : {"\n", "\r"}) {
    std::string other;
    // Each CR is dropped and each LF replaced, so a CR LF pair turns into exactly one line end and
    // no empty lines appear.
    for (char ch : crlf) {
      if (ch == '\n') other += end;
      else if (ch != '\r') other += ch;
    }
    EXPECT_EQ(Write(ReadWhole(other)), crlf);
  }
  // The last row has no line end at all. It still counts as a row, and writing adds the CR LF.
  EXPECT_EQ(Write(ReadWhole("2\n2\n1-\n-#")), "2\r\n2\r\n1-\r\n-#\r\n");
}

// A file whose section `section` (0 puzzle, 1 solution, 2 progress) holds
// the single row `row` of `cols` cells; the others are blank.
std::string OneRowFile(int section, int cols, const std::string& row) {
  const std::string blank(static_cast<std::size_t>(cols), '-');
  std::string text = "1\n" + std::to_string(cols) + "\n" + (section == 0 ? row : blank) + "\n";
  if (section == 1) text += "solution\n" + row + "\n";
  if (section == 2) text += "progress\n" + row + "\n";
  return text;
}

// The section must be present, since the optional is dereferenced unchecked. The reference points
// into contents and lives no longer than it.
const CellGrid& SectionGrid(const PuzzleFileContents& contents, int section) {
  return section == 0 ? contents.Puzzle : section == 1 ? *contents.Solution : *contents.Progress;
}

TEST(PuzzleFile, EachSectionReadsItsOwnSymbolsAndClueTokens) {
  struct Case {
    int section;
    std::string row;
    std::vector<Cell> cells;
  };
  // A '-' is a symbol in these rows and not a minus sign: "-12#" is Empty, then 12, then Border.
  // In "100-0" the last token is the number 0, which comes out as an Empty cell.
  const Case cases[] = {
      {0, "-#5-12#", {Empty, Border, 5, Empty, 12, Border}},
      {1, "-*#7", {Land, Water, Border, 7}},
      {2, "-*%#7", {Empty, Water, Land, Border, 7}},
      // A clue token runs to the next symbol of its section.
      {0, "-12#", {Empty, 12, Border}},
      {1, "*12-", {Water, 12, Land}},
      {2, "%12*", {Land, 12, Water}},
      {1, "1*", {1, Water}},
      {2, "3%", {3, Land}},
      // Two clues side by side are one number.
      {0, "12-", {12, Empty}},
      // Characters after the last cell are never looked at.
      {0, "-1#xyz", {Empty, 1, Border}},
      {2, "9%x", {9, Land}},
      // No range limit outside the puzzle section.
      {1, "100*", {100, Water}},
      {2, "100-0", {100, Empty, Empty}},
  };
  for (const Case& test : cases) {
    // The column count comes from the expected cells, not from the row's length. That is how "9%x"
    // becomes a row of two cells with one character left over.
    const int cols = static_cast<int>(test.cells.size());
    const PuzzleFileContents contents = ReadWhole(OneRowFile(test.section, cols, test.row));
    const CellGrid& grid = SectionGrid(contents, test.section);
    // Grid rows and columns count from 1, the vector from 0, hence c - 1.
    for (int c = 1; c <= cols; ++c)
      EXPECT_EQ(grid[1][c], test.cells[static_cast<std::size_t>(c - 1)])
          << "section " << test.section << " row '" << test.row << "' column " << c;
  }
}

TEST(PuzzleFile, EachSectionWritesItsOwnSymbols) {
  CellGrid row(1, 6);
  // The two clues stand side by side on purpose: 12 and 7 are written as "127", with no separator,
  // and that text would read back as the single number 127.
  const Cell cells[] = {Empty, Water, Land, Border, 12, 7};
  for (int c = 1; c <= 6; ++c) row[1][c] = cells[c - 1];
  // A puzzle section has no marks, so Water and Land are written like Empty, as '-'.
  EXPECT_EQ(FormatSectionRow(Section::Puzzle, row[1], 6), "---#127");
  // A solution has only two symbols for three states. Empty shares '*' with Water, so Empty cells
  // do not survive a save.
  EXPECT_EQ(FormatSectionRow(Section::Solution, row[1], 6), "**-#127");
  EXPECT_EQ(FormatSectionRow(Section::Progress, row[1], 6), "-*%#127");
}

TEST(PuzzleFile, SaveProgressThenOpenRestoresEveryGrid) {
  PuzzleFileContents saved;
  saved.Rows = 2;
  saved.Cols = 3;
  saved.Puzzle = GridFromPicture({"3.#", "..1"});
  saved.Solution = GridFromPicture({"3o#", ".~1"});  // one Empty cell
  saved.Progress = GridFromPicture({"3~#", "o.1"});
  const PuzzleFileContents opened = ReadWhole(Write(saved));
  EXPECT_EQ(opened.Puzzle, saved.Puzzle);
  EXPECT_EQ(*opened.Progress, *saved.Progress);
  // The saved solution had an Empty cell at row 2, column 1. It is written as '*' and therefore
  // comes back as Water; the puzzle and the progress come back unchanged.
  EXPECT_EQ(*opened.Solution, GridFromPicture({"3o#", "~~1"})) << GridText(*opened.Solution);
}

TEST(PuzzleFile, OnlyExactHeadersInTheirPlaceStartASection) {
  const std::string puzzle = "2\n2\n1-\n--\n";
  struct Case {
    std::string rest;
    bool solution;
    bool progress;
  };
  // A line that is not an exact header ends the reading without an error. A capital letter, a
  // blank on either side or an empty line in front leaves the section absent, and the rows below
  // it are ignored.
  const Case cases[] = {
      {"", false, false},
      {"solution\n-*\n**\n", true, false},
      {"progress\n%*\n--\n", false, true},
      {"solution\n-*\n**\nprogress\n%*\n--\n", true, true},
      {"Solution\n-*\n**\n", false, false},
      {"solution \n-*\n**\n", false, false},
      {" solution\n-*\n**\n", false, false},
      {"\nsolution\n-*\n**\n", false, false},
      {"PROGRESS\n%*\n--\n", false, false},
      {"solution\n-*\n**\n\nprogress\n%*\n--\n", true, false},
      // progress in the solution's place is read; solution after progress is not
      {"progress\n%*\n--\nsolution\n-*\n**\n", false, true},
      {"solution\n-*\n**\nprogress\n%*\n--\nmore\nlines\n", true, true},
  };
  for (const Case& test : cases) {
    PuzzleFileContents contents;
    // A FileError is caught per case, so the failure shows which text caused it and the remaining
    // cases still run.
    try {
      contents = ReadWhole(puzzle + test.rest);
    } catch (const FileError& error) {
      ADD_FAILURE() << ::testing::PrintToString(test.rest) << ": " << error.what();
      continue;
    }
    EXPECT_EQ(contents.Solution.has_value(), test.solution) << ::testing::PrintToString(test.rest);
    EXPECT_EQ(contents.Progress.has_value(), test.progress) << ::testing::PrintToString(test.rest);
  }
}

TEST(PuzzleFile, PuzzleClueOutside1To99IsABadClueWithTheFileSize) {
  // The clue is judged before the row is found short: "-100" and "-+0" hold only two cells for
  // three columns, yet they count as bad clues and not as faults. "-+0" also shows that a sign is
  // taken as part of the number.
  for (const std::string row : {"0--", "-100", "--999", "-+0"}) {
    const PuzzleReadResult result = Read("2\n3\n1--\n" + row + "\n");
    // ASSERT leaves the test here if there is no bad clue, so the dereferences below are valid.
    ASSERT_TRUE(result.bad_clue.has_value()) << row;
    EXPECT_FALSE(result.contents.has_value());
    EXPECT_EQ(result.bad_clue->Rows, 2);
    EXPECT_EQ(result.bad_clue->Cols, 3);
  }
  // The two ends of the range, 99 and 1, are still good clues.
  EXPECT_TRUE(Read("1\n2\n99-\n").contents.has_value());
  EXPECT_TRUE(Read("1\n2\n1-\n").contents.has_value());
}

// Every other fault throws FileError naming the line (counted from 1), and
// nothing of the file is handed back: the caller keeps what it had.
TEST(PuzzleFile, FaultsNameTheirLineAndReturnNothing) {
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"empty file", "", 1},
      {"no columns line", "3\n", 2},
      {"rows not a number", "x\n2\n--\n", 1},
      {"rows with a blank", "2 \n2\n--\n--\n", 1},
      {"columns not a number", "1\n2x\n--\n", 2},
      {"rows 0", "0\n2\n--\n", 1},
      {"rows below 0", "-3\n2\n--\n", 1},
      {"columns 0", "1\n0\n--\n", 2},
      {"rows too large for a number", "99999999999\n2\n--\n", 1},
      {"more rows than lines", "3\n2\n--\n--\n", 1},
      {"huge rows, short file", "2147483647\n2147483647\n--\n", 1},
      {"more columns than any row has characters", "2\n4\n--\n---\n", 2},
      {"huge columns", "1\n2147483647\n--\n", 2},
      {"puzzle token not a number", "1\n3\n-x-\n", 3},
      {"Water symbol in the puzzle section", "1\n2\n*-\n", 3},
      {"signs alone are no number", "1\n2\n+-\n", 3},
      {"short puzzle row", "2\n3\n---\n--\n", 4},
      {"empty puzzle row", "2\n3\n---\n\n", 4},
      {"clue token swallows the row", "1\n2\n12\n", 3},
      {"short solution row", "2\n2\n--\n--\nsolution\n-*\n*\n", 7},
      {"missing solution row", "2\n2\n--\n--\nsolution\n-*\n", 7},
      {"solution token not a number", "1\n2\n--\nsolution\n-%\n", 5},
      {"short progress row after a good solution", "1\n2\n--\nsolution\n-*\nprogress\n%\n", 7},
      {"missing progress rows", "1\n2\n--\nprogress\n", 5},
      {"a header as the very last line", "1\n2\n--\nsolution", 5},
      {"progress token too large", "1\n2\n--\nprogress\n-3000000000\n", 5},
      // The rows are read in order: a short row before a bad clue is reported.
      {"short row before a bad clue", "2\n3\n--\n0--\n", 3},
  };
  for (const Case& test : cases) {
    try {
      const PuzzleReadResult result = Read(test.text);
      // A bad clue is a failure here too, since these texts must throw; the message tells which of
      // the two results came back.
      ADD_FAILURE() << test.name << ": read without error (bad clue: " << result.bad_clue.has_value() << ")";
    } catch (const FileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("Line " + std::to_string(test.line) + " "), std::string::npos)
          << test.name << ": " << message;
    }
  }
}

TEST(PuzzleFile, AFaultyTokenIsQuotedShortAndPrintable) {
  // The token is 100000 digits and an 'x', ended by the '-' of column 2. The message must show
  // only its start, or one bad file could produce a message of that size.
  const std::string long_token(100000, '5');
  // The second row states its length of 5 because it holds a NUL. In the third, the stray byte FF
  // is escaped, the valid two-byte character stays, and the quote inside the token gets a
  // backslash.
  for (const auto& [row, shown] : {std::pair<std::string, std::string>{long_token + "x-", "'55555555555555555555...'"},
                                   {std::string("a\0\tb-", 5), "'a\\x00\\tb'"},
                                   {"\xff\xc3\xa9'-", "'\\xFF\xc3\xa9\\''"}}) {
    try {
      Read("1\n2\n" + row + "\n");
      ADD_FAILURE() << "read without error";
    } catch (const FileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(shown + " in column 1"), std::string::npos) << message.substr(0, 200);
      EXPECT_LT(message.size(), 200u);
    }
  }
}

// The blank board of a bad-clue report is as large as the file states, so
// the report is made only when every row of the puzzle section is there:
// a small file must not make an enormous board.
TEST(PuzzleFile, BadClueIsReportedOnlyWhenTheWholePuzzleSectionIsThere) {
  // The first clue is bad in each of the first three texts. What decides is the second row: three
  // characters give a report, one character gives a FileError.
  EXPECT_TRUE(Read("2\n3\n0--\n---\n").bad_clue.has_value());
  EXPECT_TRUE(Read("2\n3\n0--\n1#2\n").bad_clue.has_value());
  EXPECT_THROW(Read("2\n3\n0--\n-\n"), FileError);
  EXPECT_THROW(Read("3\n3\n---\n0--\n\n"), FileError);
  // The shape of the hostile file: one long row, many short ones, a bad first clue.
  std::string text = "3000\n3000\n0" + std::string(2999, '-') + "\n";
  // Row 1 has 1 + 2999 = 3000 characters and there are 3000 row lines, so both stated totals look
  // possible. Only a check of each row finds the short ones.
  for (int row = 2; row <= 3000; ++row) text += "-\n";
  try {
    Read(text);
    ADD_FAILURE() << "a bad clue was reported for a file without its rows";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("Line 4 "), std::string::npos) << error.what();
  }
}

TEST(PuzzleFile, MessagesCountAndNameRight) {
  // Returns a fixed text when nothing is thrown, so a search for the expected words fails instead
  // of passing unnoticed. A bad clue gives that text as well.
  const auto message_of = [](const std::string& text) {
    try {
      Read(text);
    } catch (const FileError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // One line takes the singular, two lines the plural.
  EXPECT_NE(message_of("2\n2\n--\n").find("the file has only 1 line for them."), std::string::npos);
  EXPECT_NE(message_of("3\n2\n--\n--\n").find("the file has only 2 lines for them."), std::string::npos);
  // 99 digits overflow any built-in integer type, so the number must be refused as too large and
  // not wrapped or cut.
  const std::string huge(99, '9');
  EXPECT_NE(message_of("1\n2\n" + huge + "-\n").find("in column 1 is too large a number."), std::string::npos);
  EXPECT_NE(message_of("1\n2\n--\nprogress\n-" + huge + "\n").find("in column 2 is too large a number."),
            std::string::npos);
  EXPECT_NE(message_of("1\n2\n-x\n").find("'x' in column 2 is not a whole number."), std::string::npos);
}

}  // namespace
}  // namespace vardeko
