// vardeko-cli where no thread can be had: the thread stacks are made too
// large for the address space, so every thread start fails as in a build
// without threads. On a terminal, where generate would start its progress
// line, the request still makes its puzzle, the same as with threads.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

constexpr int kNoSuchLimit = 77;  // the hard limit is lower: no test

struct TerminalRun {
  int exit_code = -1;
  std::string text;  // what it printed, both streams, without \r
};

TerminalRun RunOnTerminalWithoutThreads(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(VARDEKO_CLI_PATH)};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // The program's threads take their stack size from this limit, read
    // when it starts: a whole address space's worth cannot be had.
    rlimit stack{};
    ::getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = rlim_t{1} << 48;
    if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < stack.rlim_cur) ::_exit(kNoSuchLimit);
    ::setrlimit(RLIMIT_STACK, &stack);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  TerminalRun run;
  if (pid < 0) return run;
  char buffer[512];
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < n; ++i)
      if (buffer[i] != '\r') run.text.push_back(buffer[i]);
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Both streams, as a terminal shows them without its \r.
std::string AsOnATerminal(const testing::CliOutput& run) {
  std::string text;
  for (const char c : run.out + run.err)
    if (c != '\r') text.push_back(c);
  return text;
}

TEST(VardekoCliWithoutThreads, GenerateOnATerminalMakesThePuzzleItMakesWithThreads) {
  const TerminalRun alone = RunOnTerminalWithoutThreads({"generate", "10", "10", "--seed", "7"});
  if (alone.exit_code == kNoSuchLimit) GTEST_SKIP() << "the stack limit cannot be raised here";
  testing::TempFolder folder;
  const testing::CliOutput threaded = testing::RunVardekoCli(folder, {"generate", "10", "10", "--seed", "7"});
  ASSERT_EQ(threaded.exit_code, 0) << threaded.err;
  EXPECT_EQ(alone.exit_code, 0) << alone.text;
  EXPECT_EQ(alone.text, AsOnATerminal(threaded));
}

TEST(VardekoCliWithoutThreads, VerifyAsksForThreadsAndStillAnswers) {
  const TerminalRun alone = RunOnTerminalWithoutThreads(
      {"verify", "--threads", "4", std::string(VARDEKO_SOURCE_DIR) + "/bench/puzzles/few_clues/several-10x10-13-14.vdk"});
  if (alone.exit_code == kNoSuchLimit) GTEST_SKIP() << "the stack limit cannot be raised here";
  testing::TempFolder folder;
  const testing::CliOutput threaded = testing::RunVardekoCli(
      folder, {"verify", "--threads", "4", std::string(VARDEKO_SOURCE_DIR) + "/bench/puzzles/few_clues/several-10x10-13-14.vdk"});
  EXPECT_EQ(alone.exit_code, threaded.exit_code) << alone.text;
  EXPECT_EQ(alone.text, AsOnATerminal(threaded));
}

}  // namespace
}  // namespace vardeko
