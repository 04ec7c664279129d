// Hints over a folder of real puzzles with published solutions.
//
//   bench_hint_bench [--dir DIR] [--only NAME]
//       explains every puzzle from its clues twice, without and with the
//       trial levels, checks every step against the published solution
//       (or, for a file without one, the solution the complete solver proves),
//       and prints how many puzzles each run finishes, the hardest level
//       each finished puzzle needs, the explain times, the time of a
//       single hint below the trial levels on the boards of 30 x 30 and
//       more and of a single hint with them on every board, and the
//       lengths of the trial steps' chains. Exit status 1 when a step
//       disagrees with a solution.
//   bench_hint_bench --benchmark_filter=REGEX   (any --benchmark_ flag)
//       times each puzzle's explain with Google Benchmark instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/bench_support.h"
#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"
#include "solver/hints/hint.h"

namespace {

using namespace vardeko;
using Clock = std::chrono::steady_clock;
using bench::Percentile;

// A puzzle paired with the grid its steps are checked against. When solution is empty the puzzle
// is still explained and timed, but its steps go unchecked and no single hint is timed on it.
struct BenchPuzzle {
  std::string name;
  PuzzleFileContents contents;
  std::optional<CellGrid> solution;  // the published one, else the one the complete solver proves
};

// Reads the puzzles of dir, keeping just the one whose name equals only when that is not empty; a
// partial name matches nothing. Files without a published solution go through the complete solver
// here, so that cost stays out of every measured time.
std::vector<BenchPuzzle> LoadFolder(const std::string& dir, const std::string& only) {
  std::vector<BenchPuzzle> puzzles;
  for (bench::FolderPuzzle& file : bench::ReadPuzzleFolder(dir)) {
    if (!only.empty() && file.name != only) continue;
    BenchPuzzle puzzle{std::move(file.name), std::move(file.contents), {}};
    puzzle.solution = puzzle.contents.Solution;
    if (!puzzle.solution) {
      const SolutionCount count = CountSolutions(puzzle.contents.Puzzle, puzzle.contents.Rows, puzzle.contents.Cols,
                                                 {.time_limit = std::chrono::seconds(60)});
      // Any other result, running out of the 60 seconds included, leaves solution empty: without a
      // proof that the answer is unique, a step that differs from one solution would not be shown
      // wrong.
      if (count.kind == SolutionKind::One) puzzle.solution = count.first;
    }
    puzzles.push_back(std::move(puzzle));
  }
  return puzzles;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Run {
  Explanation explanation;
  double seconds = 0;
  int wrong_steps = 0;  // steps that disagree with the published solution
};

Run ExplainPuzzle(const BenchPuzzle& puzzle, int max_level) {
  const PuzzleFileContents& c = puzzle.contents;
  HintOptions options;
  options.max_level = max_level;
  // As the command line's explain runs it, with the solution it proves.
  if (puzzle.solution) options.solution = &*puzzle.solution;
  const auto start = Clock::now();
  Run run;
  run.explanation = Explain(c.Puzzle, c.Rows, c.Cols, options);
  run.seconds = Seconds(start);
  if (puzzle.solution) {
    for (const HintStep& step : run.explanation.steps)
      if (IsLand((*puzzle.solution)[step.cell.row][step.cell.col]) != step.land) ++run.wrong_steps;
  }
  return run;
}

// The slowest single hint up to max_level over positions along the
// puzzle's explanation: its start and every tenth of the way.
double SlowestHint(const BenchPuzzle& puzzle, const Explanation& explanation, int max_level) {
  const PuzzleFileContents& c = puzzle.contents;
  const SolutionCount count{SolutionKind::One, *puzzle.solution, {}, 0, 0, false};
  HintOptions options;
  options.max_level = max_level;
  CellGrid board = c.Puzzle;
  double slowest = 0;
  const std::size_t total = explanation.steps.size();
  std::size_t applied = 0;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    for (; applied < total * static_cast<std::size_t>(tenth) / 10; ++applied) {
      const HintStep& step = explanation.steps[applied];
      board[step.cell.row][step.cell.col] = step.land ? Land : Water;
    }
    const auto start = Clock::now();
    const Hint hint = FindHint(c.Puzzle, board, c.Rows, c.Cols, count, options);
    benchmark::DoNotOptimize(hint.kind);
    slowest = std::max(slowest, Seconds(start));
  }
  return slowest;
}

int Report(const std::string& dir, const std::string& only) {
  const std::vector<BenchPuzzle> puzzles = LoadFolder(dir, only);
  if (puzzles.empty()) {
    std::printf("no puzzles in %s\n", dir.c_str());
    return 0;
  }
  int wrong = 0;
  int finished_plain = 0;
  int finished_trial = 0;
  std::vector<int> hardest(hints::kTopLevel + 1, 0);  // finished puzzles by the hardest level they need
  std::vector<long> steps_by_level(hints::kTopLevel + 1, 0);
  std::vector<double> plain_times, trial_times, hint_times, trial_hint_times;
  std::string slowest_hint_puzzle;
  std::vector<double> chain_links;  // links of every trial step's chain
  std::vector<std::string> unfinished;
  for (const BenchPuzzle& puzzle : puzzles) {
    const Run plain = ExplainPuzzle(puzzle, hints::kLastPlainLevel);
    const Run trial = ExplainPuzzle(puzzle, hints::kTopLevel);
    plain_times.push_back(plain.seconds);
    trial_times.push_back(trial.seconds);
    wrong += plain.wrong_steps + trial.wrong_steps;
    if (plain.wrong_steps + trial.wrong_steps > 0) std::printf("WRONG STEP: %s\n", puzzle.name.c_str());
    if (plain.explanation.broken || trial.explanation.broken) std::printf("BROKEN: %s\n", puzzle.name.c_str());
    if (plain.explanation.solved) ++finished_plain;
    if (trial.explanation.solved) {
      ++finished_trial;
      ++hardest[trial.explanation.hardest_level];
    } else {
      unfinished.push_back(puzzle.name);
    }
    for (const HintStep& step : trial.explanation.steps) {
      ++steps_by_level[step.Level()];
      if (hints::IsTrial(step.rule)) chain_links.push_back(static_cast<double>(step.chain.size()));
    }
    if (!puzzle.solution) std::printf("NO SOLUTION TO CHECK AGAINST: %s\n", puzzle.name.c_str());
    if (puzzle.solution && puzzle.contents.Rows * puzzle.contents.Cols >= 900)
      hint_times.push_back(SlowestHint(puzzle, trial.explanation, hints::kLastPlainLevel));
    if (puzzle.solution) {
      trial_hint_times.push_back(SlowestHint(puzzle, trial.explanation, hints::kTopLevel));
      if (trial_hint_times.back() >= *std::max_element(trial_hint_times.begin(), trial_hint_times.end()))
        slowest_hint_puzzle = puzzle.name;
    }
    std::printf("%-24s %3dx%-3d plain %s %8.4f s   trial %s level %2d %8.4f s\n", puzzle.name.c_str(),
                puzzle.contents.Rows, puzzle.contents.Cols, plain.explanation.solved ? "solved" : "stuck ",
                plain.seconds, trial.explanation.solved ? "solved" : "stuck ", trial.explanation.hardest_level,
                trial.seconds);
    std::fflush(stdout);
  }

  std::printf("\n%d puzzles: %d finished without the trial levels, %d with them\n", static_cast<int>(puzzles.size()),
              finished_plain, finished_trial);
  std::printf("\n%-6s %-18s %8s %10s\n", "level", "rule", "puzzles", "steps");
  for (int level = 1; level <= hints::kTopLevel; ++level)
    std::printf("%-6d %-18s %8d %10ld\n", level, std::string(hints::RuleName(static_cast<hints::Rule>(level))).c_str(),
                hardest[level], steps_by_level[level]);
  std::printf("(puzzles: finished puzzles whose hardest step is of that level; steps: all steps of that level)\n");
  std::printf("\nexplain, seconds:      median %8.4f  p90 %8.4f  max %8.4f   (with trials)\n",
              Percentile(trial_times, 0.5), Percentile(trial_times, 0.9),
              trial_times.empty() ? 0.0 : *std::max_element(trial_times.begin(), trial_times.end()));
  std::printf("explain, seconds:      median %8.4f  p90 %8.4f  max %8.4f   (without trials)\n",
              Percentile(plain_times, 0.5), Percentile(plain_times, 0.9),
              plain_times.empty() ? 0.0 : *std::max_element(plain_times.begin(), plain_times.end()));
  if (!hint_times.empty())
    std::printf("single hint below the trials, 30 x 30 and more (%d boards, slowest of 11 positions each): "
                "median %.4f s, max %.4f s\n",
                static_cast<int>(hint_times.size()), Percentile(hint_times, 0.5),
                *std::max_element(hint_times.begin(), hint_times.end()));
  if (!trial_hint_times.empty())
    std::printf("single hint with the trials, every board (%d boards, slowest of 11 positions each): "
                "median %.4f s, p90 %.4f s, max %.4f s (%s)\n",
                static_cast<int>(trial_hint_times.size()), Percentile(trial_hint_times, 0.5),
                Percentile(trial_hint_times, 0.9), *std::max_element(trial_hint_times.begin(), trial_hint_times.end()),
                slowest_hint_puzzle.c_str());
  if (!chain_links.empty()) {
    const auto longer_than = [&](double links) {
      return 100.0 * static_cast<double>(std::count_if(chain_links.begin(), chain_links.end(),
                                                       [&](double k) { return k > links; })) /
             static_cast<double>(chain_links.size());
    };
    std::printf("trial chains (%d trial steps): median %.0f links, p90 %.0f, max %.0f; over 8 links %.0f%%, "
                "over 4 links %.0f%%\n",
                static_cast<int>(chain_links.size()), Percentile(chain_links, 0.5), Percentile(chain_links, 0.9),
                *std::max_element(chain_links.begin(), chain_links.end()), longer_than(8), longer_than(4));
  }
  for (const std::string& name : unfinished) std::printf("not finished: %s\n", name.c_str());
  std::printf("%d steps disagree with a published solution\n", wrong);
  return wrong == 0 ? 0 : 1;
}

void RegisterGoogleBenchmarks(const std::string& dir, const std::string& only) {
  // Static because the registered lambdas hold references to its elements and run only after this
  // function has returned. The vector must not change after registration, and a second call would
  // keep the first call's folder.
  static std::vector<BenchPuzzle> puzzles = LoadFolder(dir, only);
  for (const BenchPuzzle& puzzle : puzzles) {
    benchmark::RegisterBenchmark(("Explain/" + puzzle.name).c_str(), [&puzzle](benchmark::State& state) {
      for (auto _ : state) {
        // No options are passed, so this times Explain at its default level limit rather than the
        // two limits Report uses.
        const Explanation explanation = Explain(puzzle.contents.Puzzle, puzzle.contents.Rows, puzzle.contents.Cols);
        benchmark::DoNotOptimize(explanation.solved);
      }
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchCommandLine line(
      argc, argv,
      {"bench_hint_bench",
       "Explains every puzzle of a folder with the hints' rules, with and without the trial\n"
       "levels, checks each step against the solution and prints what each run finishes.",
       nullptr, bench::GoogleBenchmark::OnItsFlags},
      {{"--dir", "DIR", "the real puzzles ($VARDEKO_BENCH_PUZZLES, or ../shared/puzzles/bench)"},
       {"--only", "NAME", "only the puzzles whose name holds NAME"}});
  const std::string dir = line.Text("--dir", bench::RealPuzzleFolder());
  const std::string only = line.Text("--only", "");
  if (line.GoogleBenchmarkWanted()) {
    RegisterGoogleBenchmarks(dir, only);
    return line.RunGoogleBenchmarks();
  }
  return Report(dir, only);
}
