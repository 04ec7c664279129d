// The real vardeko-cli, run on small files made for each test.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "io/puzzle_file.h"
#include "io/text_lines.h"
#include "tests/cli/cli_runner.h"
#include "tests/io/temp_folder.h"
#include "tests/model/grid_picture.h"
#include "tests/model/random_positions.h"
#include "tests/model/reference_rules.h"

namespace vardeko {
namespace {

using testing::GridText;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using CliRun = testing::CliOutput;

// Each run leaves its output in cli.out and cli.err in folder, truncated at the start of the next
// run. The texts are already copied into the result by then, so one folder can serve several runs
// in turn, and earlier results stay valid.
CliRun RunCli(const TempFolder& folder, const std::vector<std::string>& args) {
  return testing::RunVardekoCli(folder, args);
}

// The file name is fixed, so a caller that expects the path in an error message can build it again
// with folder.File("puzzle.vdk").
CliRun RunOnFile(const TempFolder& folder, const std::string& command, const std::string& text) {
  const std::string path = folder.File("puzzle.vdk");
  WriteBytes(path, text);
  return RunCli(folder, {command, path});
}

// The verdict is carried by stdout alone: a position that breaks the rules still exits 0, since
// the file was read and answered. Exit 2 is kept for files and arguments that cannot be used.
TEST(VardekoCli, CheckPrintsTheVerdictOfTheFilePosition) {
  struct Case {
    const char* name;
    std::string text;
    std::string out;
  };
  // A text holds rows, columns, the clue rows and then an optional section. In the first case the
  // 2 at the top right and the % below it make an island of two, and the three * cells join
  // without filling a 2x2 block. Changing that % to - leaves a cell open, so the position passes
  // but is not solved. In the third case columns 2 and 3 are all water, a full 2x2 block.
  const Case cases[] = {
      {"solved progress", "2\n3\n1-2\n---\nprogress\n1*2\n**%\n", "check=1 solved=1\n"},
      {"open progress", "2\n3\n1-2\n---\nprogress\n1*2\n**-\n", "check=1 solved=0\n"},
      {"2x2 water", "2\n3\n1--\n---\nprogress\n1**\n***\n", "check=0 solved=0\n"},
      {"puzzle alone, 1 x 1 clue 1", "1\n1\n1\n", "check=1 solved=1\n"},
      {"a solution is not the position", "1\n2\n1-\nsolution\n1*\n", "check=1 solved=0\n"},
      {"one row of water", "1\n4\n----\nprogress\n****\n", "check=1 solved=1\n"},
      {"clues one above the other", "2\n1\n1\n1\n", "check=0 solved=0\n"},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const CliRun run = RunOnFile(folder, "check", test.text);
    EXPECT_EQ(run.exit_code, 0) << test.name;
    EXPECT_EQ(run.out, test.out) << test.name;
    EXPECT_EQ(run.err, "") << test.name;
  }
}

TEST(VardekoCli, StatusPrintsOneLineOfCodesPerRow) {
  struct Case {
    std::string text;
    std::string out;
  };
  // The first case puts a second land cell under the 1, an island too large for its clue (-100),
  // while the 2 has exactly its two cells (-50); the * and # both give -1. In the second, four
  // cells exceed the clue 3. In the third, clues 2 and 1 share an island of three cells, which is
  // their sum, and all of it gets -50.
  const Case cases[] = {
      {"2\n3\n1-2\n---\nprogress\n1*2\n%#%\n", "-100 -1 -50\n-100 -1 -50\n"},
      {"1\n4\n3---\nprogress\n3%%%\n", "-100 -100 -100 -100\n"},
      {"3\n1\n2\n-\n1\nprogress\n2\n%\n1\n", "-50\n-50\n-50\n"},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const CliRun run = RunOnFile(folder, "status", test.text);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, test.out) << test.text;
    EXPECT_EQ(run.err, "");
  }
}

// One stderr line naming the file once and the fault, nothing on stdout,
// exit 2.
void ExpectFileFault(const CliRun& run, const std::string& path, const std::string& fault) {
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("vardeko-cli: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(path), run.err.rfind(path)) << "the file is named twice: " << run.err;
  EXPECT_NE(run.err.find(fault), std::string::npos) << run.err;
}

TEST(VardekoCli, UnreadableFilesExitTwoWithOneErrorLine) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"2\n2\n0-\n--\n", "Error in file"},
      {"1\n2\n100\n", "Error in file"},
      {"2\n3\n---\n--\n", "Line 4"},
      {"x\n2\n--\n", "Line 1"},
      {"9\n9\n", "Line 1"},
      {"1\n2\n--\nprogress\n%\n", "Line 5"},
  };
  // Both commands must report a bad file in the same way, so every case runs under each of them.
  for (const std::string command : {"check", "status"}) {
    for (const Case& test : cases) {
      TempFolder folder;
      ExpectFileFault(RunOnFile(folder, command, test.text), folder.File("puzzle.vdk"), test.fault);
    }
    TempFolder folder;
    ExpectFileFault(RunCli(folder, {command, folder.File("missing.vdk")}), folder.File("missing.vdk"),
                    "Cannot open");
    // A folder given as the file must fail with the same words as a missing file.
    ExpectFileFault(RunCli(folder, {command, folder.Path()}), folder.Path(), "Cannot open");
  }
}

TEST(VardekoCli, WrongArgumentsExitTwo) {
  TempFolder folder;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check"}, {"status", "a.vdk", "b.vdk"}, {"nonsense", "a.vdk"}}) {
    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vardeko-cli: ", 0), 0u) << run.err;
  }
  // No command at all is bad use too: the usage goes to stderr.
  const CliRun bare = RunCli(folder, {});
  EXPECT_EQ(bare.exit_code, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err.rfind("usage: vardeko-cli", 0), 0u) << bare.err;
  // -h is --help, and the help lists both and points to the file format.
  const CliRun help = RunCli(folder, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: vardeko-cli", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("see vardeko(5)"), std::string::npos) << help.out;
  const CliRun short_help = RunCli(folder, {"-h"});
  EXPECT_EQ(short_help.exit_code, 0);
  EXPECT_EQ(short_help.out, help.out);
}

// What is not a regular file is refused at once: /dev/zero would never
// end, a FIFO without a writer would wait for ever. Names reach the one
// error line escaped.
TEST(VardekoCli, RefusesWhatIsNotARegularFileAndQuotesOddNames) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe.vdk");
  // Without the FIFO the path would simply be missing, and the loop below would fail for an
  // unrelated reason, so the test ends here if it cannot be made.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    const CliRun run = RunCli(folder, {"check", path});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("It is not a regular file."), std::string::npos) << run.err;
  }
  // The name holds a real newline and the byte 0xFF. Printed raw, the newline would split the
  // message and break the one-line check; the expected text has a backslash and n in its place,
  // and \xFF with capital digits.
  const CliRun odd = RunCli(folder, {"check", folder.File("a\nb\xff.vdk")});
  EXPECT_EQ(odd.exit_code, 2);
  EXPECT_EQ(odd.err.find('\n'), odd.err.size() - 1) << odd.err;
  EXPECT_NE(odd.err.find("a\\nb\\xFF.vdk"), std::string::npos) << odd.err;
}

// Bad arguments name the fault in one line, for every command.
TEST(VardekoCli, BadArgumentsNameTheFault) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> args;
    std::string fault;
  };
  // No case creates the a.vdk it names, so an argument fault has to be reported even when the file
  // does not exist. In the --time-limit case the -1 is taken as the option's value and refused for
  // its sign, not treated as another option.
  const Case cases[] = {
      {{"generate", "1", "1"}, "generate: rows and columns must be at least 2"},
      {{"generate", "5", "100"}, "rows and columns must be at most 99"},
      {{"generate", "5", "x"}, "rows and columns must be whole numbers, not x"},
      {{"generate", "5"}, "generate: needs ROWS and COLS"},
      {{"generate", "5", "5", "--difficulty", "extreme"}, "--difficulty must be easy, medium or hard"},
      {{"generate", "5", "5", "--seed"}, "--seed needs a value"},
      {{"generate", "5", "5", "--time-limit", "-1"}, "--time-limit needs a positive number of seconds"},
      {{"generate", "5", "5", "--colour", "red"}, "unknown option '--colour'"},
      {{"solve", "--fast", "a.vdk"}, "solve: unknown option '--fast'"},
      {{"verify", "a.vdk", "--threads", "many"}, "--threads needs a whole number from 0 to 1024"},
      {{"check"}, "check: needs FILE"},
      {{"status", "a.vdk", "b.vdk"}, "status: takes only FILE, not also 'b.vdk'"},
  };
  for (const Case& test : cases) {
    const CliRun run = RunCli(folder, test.args);
    EXPECT_EQ(run.exit_code, 2) << test.fault;
    EXPECT_EQ(run.out, "") << test.fault;
    EXPECT_EQ(run.err.rfind("vardeko-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(test.fault), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST(VardekoCli, OptionsComeBeforeOrAfterTheOperands) {
  TempFolder folder;
  const CliRun first = RunCli(folder, {"generate", "6", "6", "--seed", "9", "--difficulty", "easy"});
  const CliRun second = RunCli(folder, {"generate", "--difficulty", "easy", "--seed", "9", "6", "--threads", "1", "6"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.err, "difficulty=Easy seed=9\n");
  EXPECT_EQ(second.out, first.out);
  // The difficulty in any case, as the result line prints it.
  for (const char* name : {"Easy", "EASY"}) {
    const CliRun named = RunCli(folder, {"generate", "6", "6", "--seed", "9", "--difficulty", name});
    EXPECT_EQ(named.exit_code, 0) << name << ": " << named.err;
    EXPECT_EQ(named.out, first.out) << name;
  }
  TextLines lines;
  lines.LoadFromText(first.out);
  const PuzzleReadResult read = ReadPuzzleLines(lines);
  ASSERT_TRUE(read.contents);
  EXPECT_EQ(read.contents->Rows, 6);
  EXPECT_TRUE(read.contents->Solution);

  const std::string path = folder.File("made.vdk");
  WriteBytes(path, first.out);
  const CliRun before = RunCli(folder, {"solve", "--hypotheses", path});
  const CliRun after = RunCli(folder, {"solve", path, "--hypotheses"});
  EXPECT_EQ(after.exit_code, before.exit_code);
  EXPECT_EQ(after.out, before.out);
}

TEST(VardekoCli, AGenerateRequestItCannotMeetSaysSoAndExitsOne) {
  TempFolder folder;
  for (const std::string tries : {"5", "1"}) {
    const CliRun run = RunCli(folder, {"generate", "3", "3", "--difficulty", "hard", "--attempts", tries});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vardeko-cli: generate: could not make a hard 3 x 3 puzzle in " +
                           (tries == "1" ? std::string("1 try") : tries + " tries") +
                           "; the board may be too small for that difficulty\n");
  }
}

// On a terminal a long request reports that it is alive; the time limit
// ends it with its own message.
TEST(VardekoCli, AGenerateRequestOnATerminalPrintsProgressLines) {
  int terminal = -1;
  // RunCli sends output to files, so it cannot show terminal behaviour. forkpty gives the child a
  // new terminal as its stdin, stdout and stderr, and the parent reads the other end.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A million attempts is meant to outlast the four seconds, so that the time limit ends the run
    // and not the attempt count.
    char* argv[] = {const_cast<char*>(VARDEKO_CLI_PATH), const_cast<char*>("generate"), const_cast<char*>("3"),
                    const_cast<char*>("3"), const_cast<char*>("--difficulty"), const_cast<char*>("hard"),
                    const_cast<char*>("--attempts"), const_cast<char*>("1000000"),
                    const_cast<char*>("--time-limit"), const_cast<char*>("4"), nullptr};
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  std::string text;
  char buffer[512];
  // The terminal is drained before waiting for the child, which could otherwise block on a full
  // buffer and never exit. The loop ends on 0 or on an error; Linux reports an error here once the
  // child's side is closed.
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Both streams arrive mixed and the terminal may turn line ends into \r\n, so the messages are
  // searched for instead of comparing the whole text.
  EXPECT_NE(text.find("vardeko-cli: making a hard 3 x 3 puzzle: try "), std::string::npos) << text;
  EXPECT_NE(text.find("vardeko-cli: generate: no hard 3 x 3 puzzle within the time limit"), std::string::npos) << text;
}


// Random positions of every shape, written as progress files: the
// program's verdict and status map must be those of the reference.
TEST(VardekoCli, CheckAndStatusMatchTheReferenceOnRandomFiles) {
  TempFolder folder;
  testing::Rng rng(424242);
  for (int i = 0; i < 250; ++i) {
    CellGrid position = testing::RandomPosition(rng);
    // The loop below goes from left to right, so of three clues in a row only the middle one
    // becomes Land: when the third is tested, its left neighbour is no longer a clue.
    const int rows = position.Rows(), cols = position.Cols();
    // Clues side by side in a row would merge into one number in a file.
    for (int r = 1; r <= rows; ++r)
      for (int c = 2; c <= cols; ++c)
        if (IsClue(position[r][c]) && IsClue(position[r][c - 1])) position[r][c] = Land;
    TextLines lines;
    const CellGrid blank_puzzle(rows, cols);
    // The puzzle part is written blank and no solution is given, so the clues reach the program
    // through the progress section alone.
    WritePuzzleLines(lines, rows, cols, blank_puzzle, nullptr, &position);
    const std::string path = folder.File("random.vdk");
    WriteBytes(path, lines.ToText());
    // Compare on the position as the file holds it.
    const CellGrid board = *ReadPuzzleLines(lines).contents->Progress;

    std::uint8_t solved = 0;
    const bool passes = reference::CheckPosition(rows, cols, board, solved);
    const CliRun check = RunCli(folder, {"check", path});
    // std::to_string promotes both the bool and the std::uint8_t to int, so they print as digits,
    // as in "check=1 solved=0".
    ASSERT_EQ(check.out, "check=" + std::to_string(passes) + " solved=" + std::to_string(solved) + "\n")
        << GridText(board);

    CellGrid status(rows, cols);
    reference::ComputeIslandStatus(rows, cols, board, status);
    std::string expected;
    // Codes in a row are separated by single spaces and the last column ends the line, with no
    // space before the newline, because the whole text is compared.
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) expected += std::to_string(status[r][c]) + (c == cols ? "\n" : " ");
    ASSERT_EQ(RunCli(folder, {"status", path}).out, expected) << GridText(board);
  }
}

}  // namespace
}  // namespace vardeko
