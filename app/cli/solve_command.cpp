#include <iostream>
#include <optional>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/command_arguments.h"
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
  const CommandArguments arguments("solve", args, {{"--hypotheses", false}});
  const std::string path = arguments.Operands({"FILE"})[0];
  const bool hypotheses = arguments.Has("--hypotheses");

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
