#include <iostream>

#include "app/cli/cli_common.h"
#include "app/cli/commands.h"
#include "solver/exact/count_report.h"
#include "solver/exact/solution_count.h"
#include "solver/hints/hint.h"

namespace vardeko::cli {

namespace {

bool OneFile(const Args& args, const char* command, std::string& path) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::cerr << "vardeko-cli: usage: vardeko-cli " << command << " FILE\n";
    return false;
  }
  path = args[0];
  return true;
}

const char* ValueWord(bool land) { return land ? "land" : "water"; }

// Both commands reason only about a puzzle with exactly one solution, so
// they prove the count first: the steps alone can take minutes to stall
// on a board that the count refutes at once. Otherwise the count's
// sentence goes to stdout and the command exits 1.
bool ProvedUnique(const BoardModel& model, SolutionCount& count) {
  count = CountSolutions(model.PuzzleGrid, model.Rows, model.Cols, SearchLimits{});
  if (count.kind == SolutionKind::One) return true;
  std::cout << CountReport(count, model.Rows, model.Cols) << "\n";
  return false;
}

}  // namespace

int RunHint(const Args& args) {
  std::string path;
  if (!OneFile(args, "hint", path)) return 2;
  BoardModel model;
  LoadPosition(path, model);
  SolutionCount count;
  if (!ProvedUnique(model, count)) return 1;
  const Hint hint = FindHint(model.PuzzleGrid, model.Board, model.Rows, model.Cols, count);
  const HintStep& step = hint.step;
  switch (hint.kind) {
    case HintKind::Step:
      std::cout << "hint row=" << step.cell.row << " col=" << step.cell.col << " value=" << ValueWord(step.land)
                << " rule=" << step.RuleName() << " level=" << step.Level() << "\n"
                << hint.sentence << "\n";
      return 0;
    case HintKind::Mistake:
      std::cout << "mistake row=" << step.cell.row << " col=" << step.cell.col << " value=" << ValueWord(step.land)
                << "\n"
                << hint.sentence << "\n";
      return 0;
    case HintKind::Solved:
      std::cout << "solved\n";
      return 0;
    case HintKind::NoStep:
      std::cout << "none\n" << hint.sentence << "\n";
      return 0;
    case HintKind::NoSolution:
    case HintKind::SeveralSolutions:
    case HintKind::Unknown:
      break;
  }
  std::cout << hint.sentence << "\n";
  return 1;
}

int RunExplain(const Args& args) {
  std::string path;
  if (!OneFile(args, "explain", path)) return 2;
  BoardModel model;
  LoadPosition(path, model);
  SolutionCount count;
  if (!ProvedUnique(model, count)) return 1;
  HintOptions options;
  options.solution = &count.first;
  const Explanation explanation = Explain(model.PuzzleGrid, model.Rows, model.Cols, options);
  std::string out;
  for (const HintStep& step : explanation.steps) {
    out += std::to_string(step.cell.row) + " " + std::to_string(step.cell.col) + " " + ValueWord(step.land) + " " +
           std::string(step.RuleName()) + " " + std::to_string(step.Level());
    // A trial's chain length, so that chains can be measured from outside.
    if (hints::IsTrial(step.rule)) out += " links=" + std::to_string(step.chain.size());
    out += "\n";
  }
  out += explanation.solved ? "solved" : "stuck";
  out += " levels=" + std::to_string(explanation.hardest_level) +
         " steps=" + std::to_string(explanation.steps.size()) + "\n";
  std::cout << out;
  if (!explanation.broken) return 0;
  std::cerr << "vardeko-cli: " << explanation.broken_sentence << "\n";
  return 1;
}

}  // namespace vardeko::cli
