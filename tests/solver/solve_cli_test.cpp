// vardeko-cli solve: the worked examples through the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the CR LF pairs, which the tests compare exactly. A file that cannot be opened
// gives an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SolveCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name give each test its own directory, so tests running at the
    // same time do not overwrite each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("vardeko-solve-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Lines are written with CR LF, as the program writes them.
  std::filesystem::path WriteFile(const std::string& lines) {
    const std::filesystem::path path = dir_ / "puzzle.vdk";
    std::ofstream out(path, std::ios::binary);
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) out << line << "\r\n";
    return path;
  }

  // Both streams go to files in dir_ that the next call overwrites, which is why they are read
  // into the result at once. The paths are put in single quotes for the shell.
  CliRun Run(const std::string& arguments) {
    const std::filesystem::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string command = std::string("'") + VARDEKO_CLI_PATH + "' " + arguments + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    CliRun run;
    // A program that did not exit normally, for example one ended by a signal, gives -1, which
    // matches no expected status.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadWhole(out);
    run.err = ReadWhole(err);
    return run;
  }

  static std::string Crlf(const std::string& lines) {
    std::string text;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) text += line + "\r\n";
    return text;
  }

  std::filesystem::path dir_;
};

TEST_F(SolveCli, PrintsTheSavedProgressOfASuccessfulRun) {
  // The file starts with the number of rows and then of columns, followed by the puzzle. In the
  // progress section % stands for Land and * for Water.
  const auto file = WriteFile("4\n4\n-2--\n--3-\n----\n----\n");
  const CliRun run = Run("solve '" + file.string() + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Crlf("4\n4\n-2--\n--3-\n----\n----\nprogress\n%2**\n**3*\n*%%*\n****\n"));
}

TEST_F(SolveCli, StartsFromTheProgressSectionAndNeverCallsASolvablePositionLost) {
  // Solvable, but the Land cell misleads the reach rule: the position is
  // printed unchanged with the message that the solver could not finish.
  const auto file = WriteFile("4\n3\n---\n---\n---\n--5\nprogress\n---\n--*\n-%-\n--5\n");
  const CliRun run = Run("solve '" + file.string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "The solver could not finish this position.\n");
  EXPECT_EQ(run.out, Crlf("4\n3\n---\n---\n---\n--5\nprogress\n---\n--*\n-%-\n--5\n"));
}

// The solution section comes back as it was given, with its Land cells still written as -, while
// the new progress section marks them with %.
TEST_F(SolveCli, HypothesesKeepTheSolutionSectionAndFinishThePuzzle) {
  const auto file = WriteFile("4\n4\n----\n----\n----\n3-4-\nsolution\n****\n-*-*\n-*-*\n3*4-\n");
  const CliRun run = Run("solve --hypotheses '" + file.string() + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Crlf("4\n4\n----\n----\n----\n3-4-\nsolution\n****\n-*-*\n-*-*\n3*4-\n"
                          "progress\n****\n%*%*\n%*%*\n3*4%\n"));
}

TEST_F(SolveCli, HypothesesReportNoSolutionOnlyWhenNoIslandIsShutIn) {
  // Two clues 1 one above the other.
  const auto adjacent = WriteFile("2\n2\n1-\n1-\n");
  const CliRun failed = Run("solve --hypotheses '" + adjacent.string() + "'");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "Решения НЕТУ!!!\n");
  EXPECT_EQ(failed.out, Crlf("2\n2\n1-\n1-\nprogress\n1%\n1%\n"));

  // This run ends in a contradiction too, but with an island shut in: the status is 0, nothing
  // goes to the error stream and the contradictory board is printed as progress.
  const auto corners = WriteFile("3\n3\n2-2\n---\n2-2\n");
  const CliRun quiet = Run("solve --hypotheses '" + corners.string() + "'");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, Crlf("3\n3\n2-2\n---\n2-2\nprogress\n2*2\n%%%\n2%2\n"));
}

// Status 2 is kept apart from the 1 of a position that was read but not solved.
TEST_F(SolveCli, RefusesBadArgumentsAndUnreadableFiles) {
  EXPECT_EQ(Run("solve").status, 2);
  EXPECT_EQ(Run("solve --hypotheses").status, 2);
  EXPECT_EQ(Run("solve --fast '" + (dir_ / "x.vdk").string() + "'").status, 2);
  const CliRun missing = Run("solve '" + (dir_ / "missing.vdk").string() + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
}

}  // namespace
