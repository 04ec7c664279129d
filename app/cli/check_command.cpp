#include <iostream>

#include "app/cli/cli_common.h"
#include "app/cli/commands.h"

namespace vardeko::cli {

namespace {

// The one FILE argument of check and status; usage faults exit 2.
bool SingleFile(const Args& args, const char* command, std::string& path) {
  if (args.size() != 1) {
    std::cerr << "vardeko-cli: usage: vardeko-cli " << command << " FILE\n";
    return false;
  }
  path = args[0];
  return true;
}

}  // namespace

int RunCheck(const Args& args) {
  std::string path;
  if (!SingleFile(args, "check", path)) return 2;
  BoardModel model;
  LoadPosition(path, model);
  model.Solved = 0;
  const bool passed = model.CheckPosition(model.Rows, model.Cols, model.Board);
  std::cout << "check=" << (passed ? 1 : 0) << " solved=" << static_cast<int>(model.Solved) << "\n";
  return 0;
}

int RunStatus(const Args& args) {
  std::string path;
  if (!SingleFile(args, "status", path)) return 2;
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
