// The exact solver over a folder of real puzzles with published solutions.
//
//   bench_exact [--dir DIR] [--time-limit SECONDS] [--jobs N] [--threads N]
//       counts the solutions of every puzzle once, checks the answer against
//       the published solution when the file has one, and prints a table per
//       size band and the ten slowest puzzles. --jobs runs that many puzzles
//       at once (faster, less exact times); --threads caps each search's
//       threads (0, the default: one per processor).
//   bench_exact --benchmark_filter=REGEX   (any --benchmark_ flag)
//       times each puzzle with Google Benchmark instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "io/puzzle_file.h"
#include "solver/exact/solution_count.h"

namespace {

namespace fs = std::filesystem;
using namespace vardeko;

struct BenchPuzzle {
  std::string name;
  PuzzleFileContents contents;
};

struct Outcome {
  SolutionKind kind = SolutionKind::Unknown;
  bool matches = false;  // equals the published solution (true when none is published)
  double seconds = 0;
  std::int64_t branches = 0;
  std::int64_t trials = 0;
  bool by_clause_search = false;
};

std::string DefaultDir() { return std::string(VARDEKO_SOURCE_DIR) + "/../shared/puzzles/bench"; }

std::vector<BenchPuzzle> LoadFolder(const std::string& dir) {
  std::vector<BenchPuzzle> puzzles;
  if (!fs::is_directory(dir)) return puzzles;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".vdk") continue;
    TextLines lines;
    lines.LoadFromFile(entry.path().string());
    PuzzleReadResult read = ReadPuzzleLines(lines);
    if (!read.contents) continue;
    puzzles.push_back({entry.path().stem().string(), std::move(*read.contents)});
  }
  std::sort(puzzles.begin(), puzzles.end(),
            [](const BenchPuzzle& a, const BenchPuzzle& b) { return a.name < b.name; });
  return puzzles;
}

Outcome Measure(const BenchPuzzle& puzzle, std::chrono::milliseconds limit, int threads) {
  SearchLimits limits;
  limits.time_limit = limit;
  limits.threads = threads;
  const auto start = std::chrono::steady_clock::now();
  const SolutionCount count =
      CountSolutions(puzzle.contents.Puzzle, puzzle.contents.Rows, puzzle.contents.Cols, limits);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.kind = count.kind;
  outcome.branches = count.branches;
  outcome.trials = count.trials;
  outcome.by_clause_search = count.by_clause_search;
  outcome.matches = count.kind == SolutionKind::One &&
                    (!puzzle.contents.Solution || count.first == *puzzle.contents.Solution);
  return outcome;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index =
      std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5));
  return values[index];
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

int Report(const std::string& dir, std::chrono::milliseconds limit, int jobs, int threads) {
  const std::vector<BenchPuzzle> puzzles = LoadFolder(dir);
  if (puzzles.empty()) {
    std::printf("no puzzles in %s\n", dir.c_str());
    return 0;
  }
  std::vector<Outcome> outcomes(puzzles.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) {
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < puzzles.size();) outcomes[i] = Measure(puzzles[i], limit, threads);
    });
  }
  for (auto& worker : workers) worker.join();

  struct Band {
    const char* name;
    int low;
    int high;
  };
  const Band bands[] = {{"<=100", 0, 100}, {"101-225", 101, 225}, {"226-400", 226, 400},
                        {">400", 401, 1 << 30}, {"all", 0, 1 << 30}};
  std::printf("%-8s %6s %6s %10s %10s %10s\n", "cells", "count", "solved", "median_s", "p90_s", "max_s");
  for (const Band& band : bands) {
    std::vector<double> times;
    int count = 0;
    int solved = 0;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      const int cells = puzzles[i].contents.Rows * puzzles[i].contents.Cols;
      if (cells < band.low || cells > band.high) continue;
      ++count;
      if (outcomes[i].matches) ++solved;
      times.push_back(outcomes[i].seconds);
    }
    std::printf("%-8s %6d %6d %10.4f %10.4f %10.4f\n", band.name, count, solved, Percentile(times, 0.5),
                Percentile(times, 0.9), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
  }

  std::vector<std::size_t> order(puzzles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return outcomes[a].seconds > outcomes[b].seconds; });
  std::printf("\nslowest:\n");
  for (std::size_t k = 0; k < std::min<std::size_t>(10, order.size()); ++k) {
    const std::size_t i = order[k];
    std::printf("%-24s %3dx%-3d %10.4f s  %-8s by %-7s branches=%lld trials=%lld\n", puzzles[i].name.c_str(),
                puzzles[i].contents.Rows, puzzles[i].contents.Cols, outcomes[i].seconds, KindName(outcomes[i].kind),
                outcomes[i].by_clause_search ? "clauses" : "trials", static_cast<long long>(outcomes[i].branches),
                static_cast<long long>(outcomes[i].trials));
  }
  int failures = 0;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    if (outcomes[i].matches) continue;
    ++failures;
    std::printf("NOT SOLVED: %s (%s)\n", puzzles[i].name.c_str(), KindName(outcomes[i].kind));
  }
  return failures == 0 ? 0 : 1;
}

void RegisterGoogleBenchmarks(const std::string& dir) {
  static std::vector<BenchPuzzle> puzzles = LoadFolder(dir);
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
  std::string dir = DefaultDir();
  double seconds = 60;
  int jobs = 1;
  int threads = 0;
  bool google = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) dir = argv[++i];
    else if (std::strcmp(argv[i], "--time-limit") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = std::max(0, std::atoi(argv[++i]));
    else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) google = true;
  }
  if (google) {
    RegisterGoogleBenchmarks(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  return Report(dir, std::chrono::milliseconds(static_cast<long long>(seconds * 1000)), jobs, threads);
}
