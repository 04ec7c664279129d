// vardeko-cli: the puzzle rules, solvers and file format from the command
// line, for puzzle authors and scripts.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/command_arguments.h"
#include "app/cli/commands.h"
#include "app/version.h"
#include "io/message_quote.h"

namespace {

constexpr const char* kUsage =
    "usage: vardeko-cli COMMAND [OPTIONS] FILE\n"
    "\n"
    "Options may come before or after FILE.\n"
    "Commands on a puzzle file (.vdk, see vardeko(5)); the position is the file's\n"
    "progress section when it has one, otherwise its puzzle:\n"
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
    "                          one line 'R C land|water NAME LEVEL' a step (a trial's\n"
    "                          ends in links=K, its chain's length), then\n"
    "                          'solved' or 'stuck' with levels=HARDEST steps=COUNT\n"
    "                          for a puzzle without exactly one solution it says\n"
    "                          so, as hint does, and exits 1\n"
    "  generate ROWS COLS [--difficulty easy|medium|hard] [--seed N]\n"
    "           [--time-limit SECONDS] [--threads N] [--attempts N]\n"
    "           [--max-island N] [--clue-density FRACTION]\n"
    "           [--symmetry none|half-turn]\n"
    "                          make a new puzzle (2 to 99 rows and columns) with\n"
    "                          exactly one solution, proved, and print it with its\n"
    "                          solution; 'difficulty=D seed=N' goes to stderr, and\n"
    "                          a progress line every few seconds when stderr is a\n"
    "                          terminal; exit 1 when no puzzle could be made\n"
    "                          defaults: --difficulty medium, --seed random,\n"
    "                          --time-limit none, --threads 0 (the CPUs the process\n"
    "                          may use; the puzzle is the same for any number),\n"
    "                          --attempts and --max-island by the board's size,\n"
    "                          --clue-density 0.12, --symmetry none (half-turn:\n"
    "                          every clue cell's half-turn image is a clue cell);\n"
    "                          the difficulty's word may be in any case (Hard, HARD)\n"
    "  -h, --help              show this text\n"
    "  --version               print the version\n"
    "\n"
    "Exit status 2: the arguments are wrong or the file cannot be read.\n"
    "The puzzle file format: see vardeko(5). Every command: see vardeko-cli(6).\n";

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
  } catch (const CliUsageError& error) {
    std::cerr << "vardeko-cli: " << error.message << " (see vardeko-cli --help)\n";
    return 2;
  } catch (const CliFileError& error) {
    std::cerr << "vardeko-cli: " << error.message << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "vardeko-cli: " << error.what() << "\n";
    return 2;
  }
}
