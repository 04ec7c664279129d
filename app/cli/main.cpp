// vardeko-cli: the puzzle rules, solvers and file format from the command
// line, for puzzle authors and scripts.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/commands.h"
#include "app/version.h"
#include "io/message_quote.h"

namespace {

constexpr const char* kUsage =
    "usage: vardeko-cli COMMAND [OPTIONS] FILE\n"
    "\n"
    "Commands on a puzzle file (.vdk); the position is the file's progress\n"
    "section when it has one, otherwise its puzzle:\n"
    "  check FILE              judge the position once against the rules and print\n"
    "                          'check=<0|1> solved=<0|1>'\n"
    "  status FILE             print the island status of every cell, one line a row\n"
    "                          (-100 incomplete island, -50 complete island, -1 none)\n"
    "  solve FILE              run the Solve command (rules and trial by contradiction)\n"
    "                          and print the file that Save Progress would write\n"
    "  solve --hypotheses FILE run the Solve with Hypotheses command instead\n"
    "                          solve prints the solver's message to stderr and exits 1\n"
    "                          when the position has no solution\n"
    "  verify [--time-limit SECONDS] [--threads N] FILE\n"
    "                          prove how many solutions the puzzle section has:\n"
    "                          first line solutions=0, solutions=1, solutions=2+ or\n"
    "                          solutions=unknown, then the puzzle file with the\n"
    "                          solution (and a second one after a line 'second')\n"
    "                          exit 0 for one solution, 1 for none or several, 3 unknown\n"
    "                          --threads caps its threads (0, the default: the CPUs\n"
    "                          the process may use); the answer is the same for any\n"
    "  hint FILE               the next step for the position: first line\n"
    "                          'hint row=R col=C value=land|water rule=NAME level=N',\n"
    "                          'mistake row=R col=C value=land|water' (what the cell\n"
    "                          should be), 'solved' or 'none', then the sentence that\n"
    "                          explains it; for a puzzle without exactly one\n"
    "                          solution it says so and exits 1\n"
    "  explain FILE            apply hints one after another from the puzzle's clues:\n"
    "                          one line 'R C land|water NAME LEVEL' a step, then\n"
    "                          'solved' or 'stuck' with levels=HARDEST steps=COUNT\n"
    "                          exit 1 when the puzzle breaks a rule\n"
    "  generate ROWS COLS [--seed N] [--max-island N] [--land FRACTION]\n"
    "           [--new-island CHANCE] [--difficulty easy|medium|hard]\n"
    "           [--threads N] [--proof-seconds N]\n"
    "                          make a new puzzle with exactly one solution and print\n"
    "                          it with its solution; its difficulty goes to stderr\n"
    "  --help                  show this text\n"
    "  --version               print the version\n"
    "\n"
    "Exit status 2: the file cannot be read.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace vardeko::cli;
  if (argc < 2) {
    std::cerr << kUsage;  // bad use: the usage goes where errors go
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "vardeko-cli " VARDEKO_VERSION "\n";
    return 0;
  }
  const std::string command = argv[1];
  const Args args(argv + 2, argv + argc);
  try {
    if (command == "check") return RunCheck(args);
    if (command == "status") return RunStatus(args);
    if (command == "solve") return RunSolve(args);
    if (command == "verify") return RunVerify(args);
    if (command == "generate") return RunGenerate(args);
    if (command == "hint") return RunHint(args);
    if (command == "explain") return RunExplain(args);
    std::cerr << "vardeko-cli: unknown command " << vardeko::QuotedForMessage(command, '\'') << " (see vardeko-cli --help)\n";
    return 2;
  } catch (const CliFileError& error) {
    std::cerr << "vardeko-cli: " << error.message << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "vardeko-cli: " << error.what() << "\n";
    return 2;
  }
}
