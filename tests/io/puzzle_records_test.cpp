#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/puzzle_file.h"
#include "io/puzzle_records.h"
#include "io/text_lines.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Rows of cells, each row a list; the grid is as tall and wide as given.
CellGrid Grid(const std::vector<std::vector<Cell>>& rows) {
  CellGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) grid[static_cast<int>(r + 1)][static_cast<int>(c + 1)] = rows[r][c];
  return grid;
}

// Every code a progress section can hold: the four marks, clues of any
// size (no range limit there), clues side by side and at a row's ends.
const CellGrid kEveryCode = Grid({
    {Empty, Water, Land, Border, 1, 2},
    {99, 100, INT32_MAX, Water, 7, Empty},
    {3, Land, 12, 5, Border, 40},
});

PuzzleFileContents ReadPuzzle(const std::string& text) {
  TextLines lines;
  lines.LoadFromText(text);
  PuzzleReadResult result = ReadPuzzleLines(lines);
  return std::move(*result.contents);
}

std::string KeyOfFile(const std::string& text) {
  const PuzzleFileContents contents = ReadPuzzle(text);
  return PuzzleRecords::KeyOf(contents.Rows, contents.Cols, contents.Puzzle);
}

const std::string kKeyA = "0123456789abcdef";
const std::string kKeyB = "fedcba9876543210";

TEST(PuzzleRecords, RoundTripKeepsEveryRecordAndEveryProgressCode) {
  PuzzleRecords records;
  records.Set(kKeyA, {PuzzleState::Solved, 754, kEveryCode});
  records.Set(kKeyB, {PuzzleState::InProgress, std::nullopt, std::nullopt});
  records.KeepProgress("00000000000000ff", Grid({{Border}}));

  TempFolder folder;
  const std::string path = folder.File("records.txt");
  records.Save(path);
  PuzzleRecords read;
  read.Load(path);
  ASSERT_EQ(read.Count(), 3u) << ReadBytes(path);
  ASSERT_NE(read.Find(kKeyA), nullptr);
  EXPECT_EQ(*read.Find(kKeyA), *records.Find(kKeyA));
  EXPECT_EQ(read.Find(kKeyA)->Progress, kEveryCode);
  EXPECT_EQ(*read.Find(kKeyB), *records.Find(kKeyB));
  EXPECT_EQ(read.Find("00000000000000ff")->Progress, Grid({{Border}}));
  EXPECT_EQ(read.ToText(), records.ToText());

  // Plain text a person can read: a format line, one record a line.
  EXPECT_EQ(ReadBytes(path),
            "vardeko-records 1\r\n"
            "00000000000000ff in-progress progress=#\r\n"
            "0123456789abcdef solved best=754 progress=-*%#1.2/99.100.2147483647*7-/3%12.5#40\r\n"
            "fedcba9876543210 in-progress\r\n");
}

TEST(PuzzleRecords, ProgressFromAPuzzleFileComesBackCellForCell) {
  const PuzzleFileContents file =
      ReadPuzzle("3\n4\n2---\n--#-\n---1\nprogress\n2*--\n%-#-\n+5-*100\n");
  ASSERT_TRUE(file.Progress);
  const std::optional<CellGrid> back = DecodeProgress(EncodeProgress(*file.Progress));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *file.Progress);
}

TEST(PuzzleRecords, DecodeRefusesWhatNoEncodingGives) {
  for (const char* text : {"", "/", "--/-", "-/", "-x", "1.", ".1", "1..2", "-.1", "99999999999", "1 2"})
    EXPECT_FALSE(DecodeProgress(text)) << '"' << text << '"';
}

TEST(PuzzleRecords, TheBestTimeIsTheSmallestAndOnlyASolvedPuzzleHasOne) {
  PuzzleRecords records;
  records.KeepProgress(kKeyA, kEveryCode);
  EXPECT_EQ(records.StateOf(kKeyA), PuzzleState::InProgress);
  EXPECT_FALSE(records.Find(kKeyA)->BestSeconds);

  records.RecordSolved(kKeyA, 300);
  EXPECT_EQ(records.StateOf(kKeyA), PuzzleState::Solved);
  EXPECT_EQ(records.Find(kKeyA)->BestSeconds, 300);
  EXPECT_FALSE(records.Find(kKeyA)->Progress);  // a solved puzzle opens afresh
  records.RecordSolved(kKeyA, 420);
  EXPECT_EQ(records.Find(kKeyA)->BestSeconds, 300);
  // Playing it again keeps it solved, with its best time.
  records.KeepProgress(kKeyA, kEveryCode);
  EXPECT_EQ(records.StateOf(kKeyA), PuzzleState::Solved);
  EXPECT_EQ(records.Find(kKeyA)->BestSeconds, 300);
  records.RecordSolved(kKeyA, 61);
  EXPECT_EQ(records.Find(kKeyA)->BestSeconds, 61);
  records.RecordSolved(kKeyA, -5);
  EXPECT_EQ(records.Find(kKeyA)->BestSeconds, 0);

  records.Set(kKeyB, {PuzzleState::InProgress, 99, std::nullopt});
  EXPECT_FALSE(records.Find(kKeyB)->BestSeconds);
  records.Set(kKeyB, {PuzzleState::New, std::nullopt, kEveryCode});
  EXPECT_EQ(records.Find(kKeyB), nullptr);
  EXPECT_EQ(records.StateOf(kKeyB), PuzzleState::New);
  records.Erase(kKeyA);
  EXPECT_EQ(records.Count(), 0u);
}

TEST(PuzzleRecords, LinesThatDoNotReadAreSkippedAndTheOthersKept) {
  const std::string good_before = "0123456789abcdef solved best=12\n";
  const std::string good_after = "fedcba9876543210 in-progress progress=-*/%1\n";
  const char* bad_lines[] = {
      "",
      "garbage \xff\xfe",
      "0123456789abcde solved",             // a key one digit short
      "0123456789ABCDEF solved",            // not as written
      "0123456789abcdeg solved",
      "00000000000000aa",                   // no state
      "00000000000000aa finished",
      "00000000000000aa solved best=",
      "00000000000000aa solved best=-5",
      "00000000000000aa solved best=1e3",
      "00000000000000aa solved best=99999999999",
      "00000000000000aa in-progress progress=",
      "00000000000000aa in-progress progress=-x",
      "00000000000000aa in-progress progress=--/-",
      "00000000000000aa in-progress progress=1.",
      "vardeko-records 1",                  // a second format line
  };
  for (const char* bad : bad_lines) {
    PuzzleRecords records;
    records.LoadFromText("vardeko-records 1\n" + good_before + bad + "\n" + good_after);
    EXPECT_EQ(records.Count(), 2u) << bad;
    EXPECT_EQ(records.Find("00000000000000aa"), nullptr) << bad;
    ASSERT_NE(records.Find("0123456789abcdef"), nullptr) << bad;
    EXPECT_EQ(records.Find("0123456789abcdef")->BestSeconds, 12) << bad;
    ASSERT_NE(records.Find("fedcba9876543210"), nullptr) << bad;
    EXPECT_EQ(records.Find("fedcba9876543210")->Progress, Grid({{Empty, Water}, {Land, 1}})) << bad;
  }

  // A damaged first line costs no record; a field of a name not known is
  // passed over; a best time on an unsolved puzzle is dropped.
  PuzzleRecords records;
  records.LoadFromText("vardeko-recor\r\n" + good_before +
                       "00000000000000aa in-progress best=5 last=2031-01-01 progress=#\r\n");
  EXPECT_EQ(records.Count(), 2u);
  ASSERT_NE(records.Find("00000000000000aa"), nullptr);
  EXPECT_FALSE(records.Find("00000000000000aa")->BestSeconds);
  EXPECT_EQ(records.Find("00000000000000aa")->Progress, Grid({{Border}}));
}

TEST(PuzzleRecords, TheKeyIsTheSameForTheSamePuzzleAndDiffersWithOneClue) {
  const std::string plain = "3\r\n4\r\n2---\r\n--#-\r\n---1\r\n";
  // The same puzzle with LF ends, a solution, progress and text after the rows.
  const std::string dressed =
      "3\n4\n2---tail\n--#-\n---1\nsolution\n2***\n-*#*\n***1\nprogress\n2*--\n%-#-\n---1\n";
  const std::string key = KeyOfFile(plain);
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
  EXPECT_EQ(KeyOfFile(dressed), key);
  // Marks in the puzzle grid itself (an edited board) are no part of it.
  CellGrid marked = ReadPuzzle(plain).Puzzle;
  marked[2][1] = Water;
  marked[3][2] = Land;
  EXPECT_EQ(PuzzleRecords::KeyOf(3, 4, marked), key);

  const char* others[] = {
      "3\n4\n3---\n--#-\n---1\n",  // one clue differs
      "3\n4\n2---\n--#-\n--1-\n",  // a clue moved
      "3\n4\n2---\n----\n---1\n",  // a Border cell gone
      "4\n3\n2--\n-#-\n---\n--1\n",
      "3\n5\n2----\n--#--\n---1-\n",  // one column more
  };
  for (const char* other : others) EXPECT_NE(KeyOfFile(other), key) << other;

  // Clues side by side are not the clue of their digits.
  EXPECT_NE(PuzzleRecords::KeyOf(1, 2, Grid({{1, 2}})), PuzzleRecords::KeyOf(1, 2, Grid({{12, Empty}})));
  // Kept files name puzzles by this key: it must not change between versions.
  EXPECT_EQ(key, PuzzleRecords::KeyOf(3, 4, Grid({{2, 0, 0, 0}, {0, 0, Border, 0}, {0, 0, 0, 1}})));
  EXPECT_EQ(key, "98b220ee22f5f7f3");
}

TEST(PuzzleRecords, AMissingFileHoldsNoRecordsAndAnUnreadableOneIsNotWrittenOver) {
  TempFolder folder;
  PuzzleRecords records;
  records.Set(kKeyA, {PuzzleState::Solved, 3, std::nullopt});
  records.Load(folder.File("records.txt"));
  EXPECT_EQ(records.Count(), 0u);
  records.RecordSolved(kKeyA, 10);
  records.Save(folder.File("records.txt"));  // made on the first save
  EXPECT_NE(ReadBytes(folder.File("records.txt")).find("solved best=10"), std::string::npos);

  struct Case {
    const char* name;
    std::string file;  // "" for a FIFO
    const char* message;
  } cases[] = {
      {"fifo", "", "not a regular file"},
      {"later", "vardeko-records 2\n0123456789abcdef solved best=1\n", "later version"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(c.name);
    if (c.file.empty()) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      WriteBytes(path, c.file);
    }
    PuzzleRecords unread;
    try {
      unread.Load(path);
      ADD_FAILURE() << c.name << " read";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(unread.Count(), 0u) << c.name;
    unread.RecordSolved(kKeyB, 5);
    EXPECT_THROW(unread.Save(path), FileError) << c.name;
    if (!c.file.empty()) {
      EXPECT_EQ(ReadBytes(path), c.file);
    }
    unread.Save(folder.File("elsewhere.txt"));  // another file takes them
  }
}

}  // namespace
}  // namespace vardeko
