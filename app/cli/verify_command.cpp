#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string>

#include "app/cli/cli_common.h"
#include "app/cli/commands.h"
#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"

namespace vardeko::cli {

namespace {

constexpr const char* kVerifyUsage =
    "vardeko-cli: usage: vardeko-cli verify [--time-limit SECONDS] [--threads N] FILE\n";

// A positive number of seconds, fractions allowed; false for anything else.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& limit) {
  std::size_t used = 0;
  double seconds = 0;
  try {
    seconds = std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  if (used != text.size() || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9) return false;
  limit = std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
  return true;
}

// A thread count from 0 (as many as the process may use) to 1024.
bool ParseThreads(const std::string& text, int& threads) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 1024) return false;
  threads = value;
  return true;
}

}  // namespace

int RunVerify(const Args& args) {
  SearchLimits limits;
  std::string path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--time-limit" && i + 1 < args.size()) {
      if (!ParseSeconds(args[++i], limits.time_limit)) {
        std::cerr << "vardeko-cli: --time-limit needs a positive number of seconds\n";
        return 2;
      }
    } else if (args[i] == "--threads" && i + 1 < args.size()) {
      if (!ParseThreads(args[++i], limits.threads)) {
        std::cerr << "vardeko-cli: --threads needs a whole number from 0 to 1024\n";
        return 2;
      }
    } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
      path = args[i];
    } else {
      std::cerr << kVerifyUsage;
      return 2;
    }
  }
  if (path.empty()) {
    std::cerr << kVerifyUsage;
    return 2;
  }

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
