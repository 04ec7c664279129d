#pragma once

#include <string>
#include <vector>

namespace vardeko::cli {

// Each command takes its arguments (after the command word) and returns
// the exit status. A file that cannot be read throws CliFileError.
using Args = std::vector<std::string>;

int RunCheck(const Args& args);
int RunStatus(const Args& args);
int RunSolve(const Args& args);
int RunVerify(const Args& args);
int RunGenerate(const Args& args);
int RunHint(const Args& args);
int RunExplain(const Args& args);

}  // namespace vardeko::cli
