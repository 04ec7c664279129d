#include <iostream>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/command_arguments.h"
#include "app/cli/commands.h"
#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"

namespace vardeko::cli {

int RunVerify(const Args& args) {
  const CommandArguments arguments("verify", args, {{"--time-limit", true}, {"--threads", true}});
  const std::string path = arguments.Operands({"FILE"})[0];
  SearchLimits limits;
  if (const auto seconds = arguments.Value("--time-limit"); seconds && !ParseSeconds(*seconds, limits.time_limit))
    arguments.Fail("--time-limit needs a positive number of seconds");
  if (const auto threads = arguments.Value("--threads"); threads && !ParseWholeNumber(*threads, 0, 1024, limits.threads))
    arguments.Fail("--threads needs a whole number from 0 to 1024");

  BoardModel model;
  LoadPosition(path, model);
  const SolutionCount count = CountSolutions(model.PuzzleGrid, model.Rows, model.Cols, limits);
  switch (count.kind) {
    case SolutionKind::Unknown: std::cout << "solutions=unknown\n"; return 3;
    case SolutionKind::None: std::cout << "solutions=0\n"; return 1;
    case SolutionKind::One: std::cout << "solutions=1\n"; break;
    case SolutionKind::Several: std::cout << "solutions=2+\n"; break;
  }
  TextLines lines;
  WritePuzzleLines(lines, model.Rows, model.Cols, model.PuzzleGrid, &count.first, nullptr);
  if (count.kind == SolutionKind::Several) {
    lines.Append("second");
    for (int r = 1; r <= model.Rows; ++r)
      lines.Append(FormatSectionRow(Section::Solution, count.second[r], model.Cols));
  }
  std::cout << lines.ToText();
  return count.kind == SolutionKind::One ? 0 : 1;
}

}  // namespace vardeko::cli
