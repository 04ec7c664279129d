#pragma once

// Runs the real vardeko-cli with its arguments passed as they are (no
// shell in between) and collects what it printed.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/io/temp_folder.h"

namespace vardeko::testing {

struct CliOutput {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// The output goes to files in folder, so a long output never blocks.
inline CliOutput RunVardekoCli(const TempFolder& folder, const std::vector<std::string>& args) {
  const std::string out_path = folder.File("cli.out"), err_path = folder.File("cli.err");
  std::vector<std::string> argv_text{VARDEKO_CLI_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CliOutput run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(out_path);
  run.err = ReadBytes(err_path);
  return run;
}

}  // namespace vardeko::testing
