// vardeko-cli hint and explain, run on small files made for each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::CliOutput;
using testing::RunVardekoCli;
using testing::TempFolder;
using testing::WriteBytes;

// Writes the text to a fixed name in the folder and runs the command on it, so a second call with
// the same folder would replace the first puzzle.
CliOutput RunOn(const TempFolder& folder, const std::string& command, const std::string& text) {
  const std::string path = folder.File("puzzle.vdk");
  WriteBytes(path, text);
  return RunVardekoCli(folder, {command, path});
}

// 4 . . / . . . / 1 . .: one solution, 4oo / ~~o / 1~~.
const std::string kPuzzle = "3\n3\n4--\n---\n1--\n";

TEST(HintCommand, PrintsTheLineAndTheSentence) {
  struct Case {
    const char* name;
    std::string file;
    std::string out;
    int exit_code;
  };
  // In a progress block % is land and * is water. In the second case (2,2) and (3,3) are both
  // wrongly land, and the first in row order is reported. A puzzle without exactly one solution
  // still gets its sentence on standard output, but exits with 1.
  const Case cases[] = {
      {"the puzzle alone", kPuzzle,
       "hint row=2 col=1 value=water rule=complete-island level=1\n"
       "Row 2, column 1 is water: the island of the 1 in row 3, column 1 is complete.\n",
       0},
      {"a wrong mark in the progress", kPuzzle + "progress\n4-%\n-%-\n1-%\n",
       "mistake row=2 col=2 value=water\nRow 2, column 2 should be water.\n", 0},
      {"a solved progress", kPuzzle + "progress\n4%%\n**%\n1**\n", "solved\n", 0},
      {"several solutions", "1\n3\n-2-\n",
       "This puzzle has more than one solution. Row 1, column 1 can be land or water.\n", 1},
      {"no solution", "2\n2\n1-\n-1\n", "This puzzle has no solution.\n", 1},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const CliOutput run = RunOn(folder, "hint", test.file);
    EXPECT_EQ(run.out, test.out) << test.name;
    EXPECT_EQ(run.exit_code, test.exit_code) << test.name << "\n" << run.err;
  }
}

// Each line gives row, column, value, rule and level. The 4 would need five cells to reach (3,3),
// so that cell is unreachable. The level falls from 7 to 3 after (2,2), because that water makes
// an easier rule apply at (2,3). In the verdict, levels is the hardest level used and steps is the
// number of lines.
TEST(ExplainCommand, PrintsEveryStepThenTheVerdict) {
  TempFolder folder;
  const CliOutput run = RunOn(folder, "explain", kPuzzle);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "2 1 water complete-island 1\n"
            "3 2 water complete-island 1\n"
            "3 3 water unreachable 5\n"
            "1 2 land island-exit 6\n"
            "2 2 water water-exit 7\n"
            "2 3 land no-pool 3\n"
            "1 3 land island-exit 6\n"
            "solved levels=7 steps=7\n");
}

// A trial's line ends in its chain's length; no other line has one.
TEST(ExplainCommand, TrialLinesEndInTheirChainsLength) {
  TempFolder folder;
  const CliOutput run = RunOn(folder, "explain", "5\n5\n-----\n---4-\n-----\n--3-3\n-----\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  int trials = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = run.out.substr(start, end - start);
    const bool trial = line.find(" trial 16") != std::string::npos || line.find(" shape-trial 17") != std::string::npos;
    const std::size_t links = line.find(" links=");
    if (!trial) {
      EXPECT_EQ(links, std::string::npos) << line;
      continue;
    }
    ++trials;
    ASSERT_NE(links, std::string::npos) << line;
    const std::string count = line.substr(links + 7);
    EXPECT_FALSE(count.empty()) << line;
    EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << line;
  }
  EXPECT_GT(trials, 0) << run.out;
  EXPECT_NE(run.out.find(" links=8\n"), std::string::npos) << run.out;  // its longest chain
}

// Explain proves the count first, as hint does, and answers as hint does:
// its steps alone took minutes to stall on the big empty boards, which the
// count refutes at once.
TEST(ExplainCommand, APuzzleWithoutExactlyOneSolutionSaysSoAsHintDoes) {
  struct Case {
    const char* name;
    std::string file;
    std::string out;
  };
  const Case cases[] = {
      {"breaks a rule", "2\n2\n1-\n-1\n", "This puzzle has no solution.\n"},
      {"one clue n in the middle of n x n", "5\n5\n-----\n-----\n--5--\n-----\n-----\n",
       "This puzzle has no solution.\n"},
      {"several solutions", "1\n3\n-2-\n",
       "This puzzle has more than one solution. Row 1, column 1 can be land or water.\n"},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const CliOutput explain = RunOn(folder, "explain", test.file);
    EXPECT_EQ(explain.out, test.out) << test.name;
    EXPECT_EQ(explain.exit_code, 1) << test.name;
    EXPECT_EQ(explain.err, "") << test.name;
    const CliOutput hint = RunOn(folder, "hint", test.file);
    EXPECT_EQ(hint.out, explain.out) << test.name;
    EXPECT_EQ(hint.exit_code, explain.exit_code) << test.name;
  }
}

TEST(HintCommands, BadUseAndBadFilesExit2) {
  TempFolder folder;
  WriteBytes(folder.File("bad.vdk"), "3\nthree\n");
  for (const char* command : {"hint", "explain"}) {
    // No file, two files and an unknown option. The two named files are never made, so the usage
    // message must come before any complaint about opening them.
    const std::vector<std::vector<std::string>> uses = {
        {command}, {command, folder.File("a.vdk"), folder.File("b.vdk")}, {command, "--fast"}};
    for (const auto& args : uses) {
      const CliOutput run = RunVardekoCli(folder, args);
      EXPECT_EQ(run.exit_code, 2) << command;
      EXPECT_EQ(run.err, std::string("vardeko-cli: usage: vardeko-cli ") + command + " FILE\n");
    }
    const CliOutput missing = RunVardekoCli(folder, {command, folder.File("missing.vdk")});
    EXPECT_EQ(missing.exit_code, 2);
    // Only the path is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(missing.err.find(folder.File("missing.vdk")), std::string::npos) << missing.err;
    const CliOutput bad = RunVardekoCli(folder, {command, folder.File("bad.vdk")});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_TRUE(bad.out.empty());
  }
}

}  // namespace
}  // namespace vardeko
