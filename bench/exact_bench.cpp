// The exact solver over three sets of puzzles:
//   bench   the real puzzles of a folder (published unique solutions),
//   drafts  those of at least 150 cells with one clue changed, made at run time,
//   few     the project's own few-clue, big-island puzzles (bench/puzzles/few_clues/).
//
//   bench_exact [--set bench|drafts|few|all] [--dir DIR] [--few-dir DIR]
//               [--time-limit SECONDS] [--jobs N] [--threads N] [--only TEXT]
//       counts the solutions of every puzzle once, each in a process of its
//       own (so its peak memory can be read), checks every answer, and prints
//       per set: settled / total, median, p90, max, the peak memory and the
//       ten slowest with the method that settled each. --jobs runs that many
//       puzzles at once (faster, less exact times); --threads caps each
//       count's threads (0, the default: the CPUs the process may use);
//       --only keeps the puzzles whose name holds TEXT.
//   bench_exact --benchmark_filter=REGEX   (any --benchmark_ flag)
//       times each puzzle of the bench folder with Google Benchmark instead.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/exact_sets.h"
#include "model/position_checker.h"
#include "solver/exact/solution_count.h"
#include "solver/usable_cpus.h"

namespace {

using namespace vardeko;
using bench::BenchPuzzle;
using bench::Percentile;

// What a child process reports; plain data, written whole through a pipe.
struct Outcome {
  SolutionKind kind = SolutionKind::Unknown;
  bool settled = false;  // answered, as expected, and every solution checked
  bool by_clause_search = false;
  bool by_water_first = false;
  double seconds = 0;
  long long branches = 0;
  long long trials = 0;
  double peak_mb = 0;  // filled in by the parent
};

std::string DefaultFewDir() { return std::string(VARDEKO_SOURCE_DIR) + "/bench/puzzles/few_clues"; }

// A solution keeps the clues and Border cells and passes the rules checker
// of the game, which shares no code with the solver.
bool IsValidSolution(const CellGrid& puzzle, const CellGrid& solution) {
  if (solution.Rows() != puzzle.Rows() || solution.Cols() != puzzle.Cols()) return false;
  for (int r = 1; r <= puzzle.Rows(); ++r)
    for (int c = 1; c <= puzzle.Cols(); ++c) {
      const Cell given = puzzle[r][c];
      const Cell found = solution[r][c];
      const bool kept = (given > 0 || given == Border) ? found == given : (found == Land || found == Water);
      if (!kept) return false;
    }
  PositionChecker checker;
  std::uint8_t solved = 0;
  return checker.CheckPosition(solution.Rows(), solution.Cols(), solution, solved) && solved;
}

Outcome Measure(const BenchPuzzle& puzzle, std::chrono::milliseconds limit, int threads) {
  const PuzzleFileContents& p = puzzle.contents;
  SearchLimits limits;
  limits.time_limit = limit;
  limits.threads = threads;
  const auto start = std::chrono::steady_clock::now();
  const SolutionCount count = CountSolutions(p.Puzzle, p.Rows, p.Cols, limits);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.kind = count.kind;
  outcome.branches = count.branches;
  outcome.trials = count.trials;
  outcome.by_clause_search = count.by_clause_search;
  outcome.by_water_first = count.by_water_first;
  bool checked = true;
  if (count.kind == SolutionKind::One || count.kind == SolutionKind::Several)
    checked = IsValidSolution(p.Puzzle, count.first);
  if (count.kind == SolutionKind::Several)
    checked = checked && IsValidSolution(p.Puzzle, count.second) && count.first != count.second;
  if (count.kind == SolutionKind::One && p.Solution) checked = checked && count.first == *p.Solution;
  outcome.settled = checked && count.kind != SolutionKind::Unknown &&
                    (!puzzle.expected || count.kind == *puzzle.expected);
  return outcome;
}

// Counts every puzzle in a child process of its own, jobs at a time.
std::vector<Outcome> MeasureAll(const std::vector<BenchPuzzle>& puzzles, std::chrono::milliseconds limit, int jobs,
                                int threads) {
  std::vector<Outcome> outcomes(puzzles.size());
  struct Child {
    std::size_t index;
    int pipe;
  };
  std::map<pid_t, Child> running;
  std::size_t next = 0;
  const auto reap_one = [&] {
    int status = 0;
    rusage usage{};
    const pid_t pid = wait4(-1, &status, 0, &usage);
    const auto found = running.find(pid);
    if (found == running.end()) return;
    Outcome& outcome = outcomes[found->second.index];
    Outcome reported;
    if (WIFEXITED(status) && read(found->second.pipe, &reported, sizeof reported) == sizeof reported)
      outcome = reported;  // a child that died leaves an unsettled outcome
    outcome.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    close(found->second.pipe);
    running.erase(found);
  };
  while (next < puzzles.size() || !running.empty()) {
    if (next < puzzles.size() && static_cast<int>(running.size()) < jobs) {
      int ends[2];
      if (pipe(ends) != 0) break;
      std::fflush(stdout);
      const pid_t pid = fork();
      if (pid == 0) {
        close(ends[0]);
        const Outcome outcome = Measure(puzzles[next], limit, threads);
        const ssize_t written = write(ends[1], &outcome, sizeof outcome);
        _exit(written == sizeof outcome ? 0 : 1);
      }
      close(ends[1]);
      if (pid < 0) {
        close(ends[0]);
        break;
      }
      running[pid] = {next++, ends[0]};
      continue;
    }
    reap_one();
  }
  while (!running.empty()) reap_one();
  return outcomes;
}

const char* KindName(SolutionKind kind) {
  switch (kind) {
    case SolutionKind::None: return "none";
    case SolutionKind::One: return "one";
    case SolutionKind::Several: return "several";
    case SolutionKind::Unknown: return "unknown";
  }
  return "?";
}

// Prints the set's line of the table, then its slowest puzzles; returns how
// many were not settled.
int Report(const char* set, const std::vector<BenchPuzzle>& puzzles, const std::vector<Outcome>& outcomes) {
  std::vector<double> times;
  int settled = 0;
  double peak = 0;
  for (const Outcome& outcome : outcomes) {
    times.push_back(outcome.seconds);
    settled += outcome.settled ? 1 : 0;
    peak = std::max(peak, outcome.peak_mb);
  }
  std::printf("\n%-7s %4d / %-4zu settled  median %.4f s  p90 %.4f s  max %.4f s  peak %.0f MB\n", set, settled,
              puzzles.size(), Percentile(times, 0.5), Percentile(times, 0.9),
              times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), peak);
  std::vector<std::size_t> order(puzzles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return outcomes[a].seconds > outcomes[b].seconds; });
  for (std::size_t k = 0; k < std::min<std::size_t>(10, order.size()); ++k) {
    const std::size_t i = order[k];
    const Outcome& o = outcomes[i];
    const PuzzleFileContents& p = puzzles[i].contents;
    std::printf("  %-22s %3dx%-3d %3d clues %9.4f s  %-7s by %-7s %5.0f MB  branches=%lld trials=%lld\n",
                puzzles[i].name.c_str(), p.Rows, p.Cols, bench::ClueCount(p.Puzzle), o.seconds, KindName(o.kind),
                o.by_water_first ? "water" : o.by_clause_search ? "clauses" : "trials", o.peak_mb, o.branches, o.trials);
  }
  for (std::size_t i = 0; i < puzzles.size(); ++i)
    if (!outcomes[i].settled)
      std::printf("  NOT SETTLED: %s (%s)\n", puzzles[i].name.c_str(), KindName(outcomes[i].kind));
  return static_cast<int>(puzzles.size()) - settled;
}

void RegisterGoogleBenchmarks(const std::string& dir) {
  static std::vector<BenchPuzzle> puzzles = bench::LoadFolder(dir, SolutionKind::One);
  for (const BenchPuzzle& puzzle : puzzles) {
    benchmark::RegisterBenchmark(("CountSolutions/" + puzzle.name).c_str(), [&puzzle](benchmark::State& state) {
      for (auto _ : state) {
        const SolutionCount count = CountSolutions(puzzle.contents.Puzzle, puzzle.contents.Rows,
                                                   puzzle.contents.Cols, SearchLimits{});
        benchmark::DoNotOptimize(count.kind);
      }
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchCommandLine line(
      argc, argv,
      {"bench_exact_bench",
       "Counts the solutions of every puzzle of three sets, each in a process of its own,\n"
       "checks every answer and prints the times and peak memory per set.",
       nullptr, bench::GoogleBenchmark::OnItsFlags},
      {{"--set", "bench|drafts|few|all", "the sets to run (all)"},
       {"--dir", "DIR", "the real puzzles ($VARDEKO_BENCH_PUZZLES, or ../shared/puzzles/bench)"},
       {"--few-dir", "DIR", "the few-clue puzzles (bench/puzzles/few_clues)"},
       {"--time-limit", "SECONDS", "per puzzle (60)"},
       {"--jobs", "N", "puzzles at once (1; more is faster, with less exact times)"},
       {"--threads", "N", "threads of each count (0: the CPUs the process may use)"},
       {"--only", "TEXT", "only the puzzles whose name holds TEXT"}});
  const std::string dir = line.Text("--dir", bench::RealPuzzleFolder());
  const std::string few_dir = line.Text("--few-dir", DefaultFewDir());
  const std::string set = line.Choice("--set", "all", {"bench", "drafts", "few", "all"});
  const std::string only = line.Text("--only", "");
  const double seconds = line.Number("--time-limit", 60, 0.001, 1e6);
  const int jobs = static_cast<int>(line.Whole("--jobs", 1, 1, 1024));
  const int threads = static_cast<int>(line.Whole("--threads", 0, 0, 1024));
  if (line.GoogleBenchmarkWanted()) {
    RegisterGoogleBenchmarks(dir);
    return line.RunGoogleBenchmarks();
  }

  const std::vector<BenchPuzzle> finished = bench::LoadFolder(dir, SolutionKind::One);
  if (finished.empty()) std::printf("no puzzles in %s: bench and drafts skipped\n", dir.c_str());
  struct Set {
    const char* name;
    std::vector<BenchPuzzle> puzzles;
  };
  std::vector<Set> sets;
  if (set == "all" || set == "bench") sets.push_back({"bench", finished});
  if (set == "all" || set == "drafts") sets.push_back({"drafts", bench::MakeDrafts(finished, 150)});
  if (set == "all" || set == "few") sets.push_back({"few", bench::LoadFolder(few_dir, std::nullopt)});
  const auto limit = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  UsableCpus();  // its one-time look at the cgroup files is the process's cost, not a count's
  int failures = 0;
  for (Set& s : sets) {
    std::erase_if(s.puzzles, [&](const BenchPuzzle& p) { return p.name.find(only) == std::string::npos; });
    if (s.puzzles.empty()) continue;
    failures += Report(s.name, s.puzzles, MeasureAll(s.puzzles, limit, jobs, threads));
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
