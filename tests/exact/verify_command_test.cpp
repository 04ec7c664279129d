// vardeko-cli verify, run as a separate process on small files.
#include <gtest/gtest.h>

#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "io/puzzle_file.h"
#include "solver/generator/solution_generator.h"
#include "tests/cli/cli_runner.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

class VerifyCommand : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    testing::WriteBytes(path, text);
    return path;
  }
  // The arguments are split at spaces; the test paths hold none.
  testing::CliOutput RunCli(const std::string& arguments) {
    std::vector<std::string> args;
    std::istringstream words(arguments);
    for (std::string word; words >> word;) args.push_back(word);
    return testing::RunVardekoCli(folder_, args);
  }
  testing::TempFolder folder_;
};

TEST_F(VerifyCommand, OneSolutionPrintsTheFileWithIt) {
  // A stale solution section in the file is replaced by the proven one.
  const std::string path = Write("one.vdk", "3\r\n4\r\n4---\r\n----\r\n--1-\r\nsolution\r\n4***\r\n****\r\n**1*\r\n");
  const testing::CliOutput run = RunCli("verify " + path);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            "solutions=1\n3\r\n4\r\n4---\r\n----\r\n--1-\r\nsolution\r\n4--*\r\n-***\r\n**1*\r\n");
}

TEST_F(VerifyCommand, SeveralSolutionsPrintTwo) {
  const testing::CliOutput run = RunCli("verify " + Write("two.vdk", "1\n3\n-2-\n"));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "solutions=2+\n1\r\n3\r\n-2-\r\nsolution\r\n-2*\r\nsecond\r\n*2-\r\n");
}

TEST_F(VerifyCommand, NoSolution) {
  const testing::CliOutput run = RunCli("verify " + Write("none.vdk", "2\n2\n1-\n-1\n"));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "solutions=0\n");
}

TEST_F(VerifyCommand, TimeLimitRunsOutAsUnknown) {
  // A large random puzzle: its first round of deductions alone outlasts 1 ms.
  std::mt19937 rng(7);
  std::optional<CellGrid> solution;
  while (!solution) solution = GenerateSolution(60, 60, rng, GeneratorOptions{});
  TextLines lines;
  WritePuzzleLines(lines, 60, 60, PuzzleOf(*solution), nullptr, nullptr);
  const testing::CliOutput run = RunCli("verify --time-limit 0.001 " + Write("big.vdk", lines.ToText()));
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.out, "solutions=unknown\n");
}

TEST_F(VerifyCommand, SameAnswerForAnyThreadCount) {
  // Random islands with their sizes as clues: most have several solutions
  // and need branching. (How threads split the work is tested on the
  // count itself, where helpers can be made to start at once.)
  std::mt19937 rng(31);
  for (int round = 0; round < 4; ++round) {
    std::optional<CellGrid> solution;
    while (!solution) solution = GenerateSolution(10, 10, rng, GeneratorOptions{});
    TextLines lines;
    WritePuzzleLines(lines, 10, 10, PuzzleOf(*solution), nullptr, nullptr);
    const std::string path = Write("random" + std::to_string(round) + ".vdk", lines.ToText());
    const testing::CliOutput one = RunCli("verify --threads 1 " + path);
    ASSERT_NE(one.exit_code, 3) << lines.ToText();
    for (const char* threads : {"2", "8", "0"}) {
      const testing::CliOutput run = RunCli(std::string("verify --threads ") + threads + " " + path);
      EXPECT_EQ(run.exit_code, one.exit_code) << threads << "\n" << lines.ToText();
      EXPECT_EQ(run.out, one.out) << threads << "\n" << lines.ToText();
    }
  }
}

TEST_F(VerifyCommand, UsageAndFileFaultsExitTwo) {
  const std::string good = Write("good.vdk", "1\n1\n1\n");
  const std::string cases[] = {
      "verify",
      "verify " + folder_.File("missing.vdk"),
      "verify " + Write("bad.vdk", "2\nx\n"),
      "verify --time-limit 0 " + good,
      "verify --time-limit soon " + good,
      "verify --time-limit",
      "verify " + good + " " + good,
      "verify --threads -1 " + good,
      "verify --threads 1025 " + good,
      "verify --threads two " + good,
      "verify " + good + " --threads",
  };
  for (const std::string& arguments : cases) {
    const testing::CliOutput run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

}  // namespace
}  // namespace vardeko
