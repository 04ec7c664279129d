#include <iostream>

#include "app/cli/cli_common.h"
#include "app/cli/command_arguments.h"
#include "app/cli/commands.h"

namespace vardeko::cli {

namespace {

// The one FILE argument of check and status.
std::string SingleFile(const Args& args, const char* command) {
  return CommandArguments(command, args, {}).Operands({"FILE"})[0];
}

}  // namespace

int RunCheck(const Args& args) {
  const std::string path = SingleFile(args, "check");
  BoardModel model;
  LoadPosition(path, model);
  model.Solved = 0;
  const bool passed = model.CheckPosition(model.Rows, model.Cols, model.Board);
  std::cout << "check=" << (passed ? 1 : 0) << " solved=" << static_cast<int>(model.Solved) << "\n";
  return 0;
}

int RunStatus(const Args& args) {
  const std::string path = SingleFile(args, "status");
  BoardModel model;
  LoadPosition(path, model);
  model.ComputeIslandStatus(model.Rows, model.Cols, model.Board, model.StatusGrid);
  std::string out;
  for (int r = 1; r <= model.Rows; ++r) {
    for (int c = 1; c <= model.Cols; ++c) {
      if (c > 1) out += ' ';
      out += std::to_string(model.StatusGrid[r][c]);
    }
    out += '\n';
  }
  std::cout << out;
  return 0;
}

}  // namespace vardeko::cli
