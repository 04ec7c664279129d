// The solver's speed in process, one Google Benchmark per puzzle of a
// folder: the solution count of each with the threads asked for. The same
// program is built natively and to WebAssembly, so speed_table.py can set
// the two side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/bench_support.h"
#include "solver/exact/solution_count.h"
#include "solver/thread_launch.h"
#include "solver/usable_cpus.h"
#include "web/count_threads.h"

namespace {

using namespace vardeko;

std::vector<int> ThreadCounts(const bench::BenchCommandLine& line, const std::string& list) {
  std::vector<int> counts;
  std::stringstream items(list);
  // "page": as many as the page's counts use on the puzzle's board (0 here).
  for (std::string item; std::getline(items, item, ',');)
    counts.push_back(item == "page" ? 0 : static_cast<int>(line.WholeNumber(item, 1, 1024, "--threads")));
  if (counts.empty()) line.Fail("--threads needs at least one count");
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchCommandLine line(argc, argv,
                               {"web_solver_speed",
                                "Counts the solutions of every puzzle of a folder, one benchmark per puzzle\n"
                                "and thread count (the same program natively and in WebAssembly).",
                                nullptr, bench::GoogleBenchmark::Always},
                               {{"--dir", "DIR", "the puzzles ($VARDEKO_BENCH_PUZZLES, or ../shared/puzzles/bench)"},
                                {"--threads", "N,M,...", "the thread counts to run each puzzle with (1); page: the page's own"},
                                {"--only", "TEXT", "only the puzzles whose name holds TEXT"},
                                {"--time-limit", "SECONDS", "per count (0: none, as the page asks)"},
                                {"--clause-search-after", "MS", "when the clause search joins (-1: never; the solver's default)"},
                                {"--clause-search-open-cells", "N", "open cells at which it joins at once (the solver's default)"},
                                {"--no-threads", nullptr, "start no thread at all, as in the one-thread module"}});
  const std::string dir = line.Text("--dir", bench::RealPuzzleFolder());
  const std::vector<int> thread_counts = ThreadCounts(line, line.Text("--threads", "1"));
  const std::string only = line.Text("--only", "");
  const auto time_limit = std::chrono::milliseconds(static_cast<long long>(line.Number("--time-limit", 0, 0, 1e6) * 1000));
  const SearchLimits defaults;
  const auto clause_search_after = std::chrono::milliseconds(static_cast<long long>(
      line.Number("--clause-search-after", static_cast<double>(defaults.clause_search_after.count()), -1, 1e9)));
  const int clause_search_open_cells = static_cast<int>(
      line.Number("--clause-search-open-cells", defaults.clause_search_open_cells, 0, 1e9));
  // Natively, threads:1 still runs the clause search beside the main search;
  // this runs it on the one thread instead, as a build without threads does.
  std::optional<RefuseThreadsForTest> no_threads;
  if (line.Has("--no-threads")) no_threads.emplace();
  UsableCpus();  // its one-time look at the cgroup files is the process's cost, not a count's
  for (bench::FolderPuzzle& file : bench::ReadPuzzleFolder(dir)) {
    if (file.name.find(only) == std::string::npos) continue;
    const PuzzleFileContents contents = file.contents;
    for (const int threads : thread_counts) {
      const std::string name = "count/" + file.name + "/threads:" + std::to_string(threads);
      benchmark::RegisterBenchmark(name.c_str(), [contents, threads, time_limit, clause_search_after, clause_search_open_cells](benchmark::State& state) {
        SearchLimits limits;
        limits.threads = threads > 0 ? threads : web::PageCountThreads(contents.Rows, contents.Cols);
        limits.time_limit = time_limit;
        limits.clause_search_after = clause_search_after;
        limits.clause_search_open_cells = clause_search_open_cells;
        for (auto _ : state) {
          SolutionKind kind = SolutionKind::Unknown;
          kind = CountSolutions(contents.Puzzle, contents.Rows, contents.Cols, limits).kind;
          benchmark::DoNotOptimize(kind);
        }
      })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  }
  return line.RunGoogleBenchmarks();
}
