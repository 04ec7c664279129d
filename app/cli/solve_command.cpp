#include <iostream>
#include <optional>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/commands.h"
#include "solver/checked_solver_command.h"

namespace vardeko::cli {

namespace {

// Nothing to repaint on the command line; the message is kept for stderr.
class CliSolverHost : public SolverHost {
 public:
  void DrawBoard() override {}
  void ShowMessage(const std::string& text) override { message = text; }

  std::optional<std::string> message;
};

}  // namespace

int RunSolve(const Args& args) {
  bool hypotheses = false;
  std::string path;
  if (args.size() == 1 && args[0] != "--hypotheses") {
    path = args[0];
  } else if (args.size() == 2 && args[0] == "--hypotheses") {
    hypotheses = true;
    path = args[1];
  } else {
    std::cerr << "vardeko-cli: usage: vardeko-cli solve [--hypotheses] FILE\n";
    return 2;
  }

  BoardModel model;
  const PuzzleFileContents contents = LoadPosition(path, model);
  CliSolverHost host;
  RunCheckedSolverCommand(hypotheses ? SolverCommand::Hypothesis : SolverCommand::Deduction, model, host);

  std::cout << FormatProgressFile(model, contents);
  if (!host.message) return 0;
  std::cerr << *host.message << "\n";
  return 1;
}

}  // namespace vardeko::cli
