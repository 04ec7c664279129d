/*
 * Checks the line list that the file formats are built on: splitting text at line ends, access by
 * index, and loading and saving. Any of the three line ends is accepted on input, while output has
 * CR LF after each line. Loading replaces the old lines, but only if it succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/text_lines.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(TextLines, LoadSplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // CR LF is one break, but "\r\r\n" is two: a lone CR, then the pair, which gives "a" and an
  // empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},  // a break at the very end starts no further line
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"\r\n", {""}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb\n\n", {"a", "", "b", ""}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
      {"a\r\r\n", {"a", ""}},
      {" x \t", {" x \t"}},
  };
  for (const Case& test : cases) {
    TextLines lines;
    // This line must be gone after the load, also when the text is empty.
    lines.Append("left over");
    lines.LoadFromText(test.text);
    EXPECT_EQ(lines.Lines(), test.lines) << ::testing::PrintToString(test.text);
  }
}

TEST(TextLines, ReadReplaceAndSave) {
  TextLines lines;
  lines.Append("first");
  lines.Append("");
  lines.Append("third");
  EXPECT_EQ(lines.Line(2), "third");
  EXPECT_EQ(lines.Line(3), "");  // past the end reads empty
  EXPECT_EQ(lines.Line(1000000), "");
  lines.Replace(0, "one");
  lines.Replace(3, "beyond");  // no such line: nothing happens
  EXPECT_EQ(lines.Count(), 3u);
  EXPECT_EQ(lines.ToText(), "one\r\n\r\nthird\r\n");
  lines.Clear();
  EXPECT_EQ(lines.Count(), 0u);
  EXPECT_EQ(lines.ToText(), "");
}

TEST(TextLines, FileRoundTripWritesCrLfAfterEveryLine) {
  TempFolder folder;
  const std::string path = folder.File("lines.txt");
  WriteBytes(path, "a\nb\rc");
  TextLines lines;
  lines.LoadFromFile(path);
  lines.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\r\n");
  // Only the file itself may be in the folder, so saving leaves no helper file behind.
  EXPECT_EQ(folder.EntryCount(), 1);
}

TEST(TextLines, LoadingWhatCannotBeOpenedFailsAndKeepsTheLines) {
  TempFolder folder;
  TextLines lines;
  lines.Append("kept");
  // One path does not exist and the other is a folder; both must fail with the path in the
  // message.
  for (const std::string& path : {folder.File("missing.vdk"), folder.Path()}) {
    try {
      lines.LoadFromFile(path);
      ADD_FAILURE() << "loaded " << path;
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  // Checked after both failures, so neither may have cleared the list.
  EXPECT_EQ(lines.Lines(), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace vardeko
