// The solver's speed in process, one Google Benchmark per puzzle of a
// folder: the solution count of each with the threads asked for. The same
// program is built natively and to WebAssembly, so speed_table.py can set
// the two side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/bench_support.h"
#include "solver/exact/solution_count.h"
#include "solver/usable_cpus.h"

namespace {

using namespace vardeko;

std::vector<int> ThreadCounts(const bench::BenchCommandLine& line, const std::string& list) {
  std::vector<int> counts;
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');)
    counts.push_back(static_cast<int>(line.WholeNumber(item, 1, 1024, "--threads")));
  if (counts.empty()) line.Fail("--threads needs at least one count");
  return counts;
}

// In WebAssembly with threads a thread can only be started by the main
// thread: one started elsewhere waits until the main thread waits. So the
// counts run on a thread of their own while the main thread waits, as the
// page's module runs its calls on its game thread.
#ifdef __EMSCRIPTEN_PTHREADS__
class CountThread {
 public:
  CountThread() : thread_([this] { Loop(); }) {}

  void Run(const std::function<void()>& work) {
    std::unique_lock<std::mutex> lock(mutex_);
    work_ = &work;
    changed_.notify_all();
    changed_.wait(lock, [this] { return work_ == nullptr; });
  }

 private:
  [[noreturn]] void Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return work_ != nullptr; });
      (*work_)();
      work_ = nullptr;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* work_ = nullptr;
  std::thread thread_;
};

void OffTheMainThread(const std::function<void()>& work) {
  static CountThread* thread = new CountThread;  // lives as long as the program
  thread->Run(work);
}
#else
void OffTheMainThread(const std::function<void()>& work) { work(); }
#endif

}  // namespace

int main(int argc, char** argv) {
  bench::BenchCommandLine line(argc, argv,
                               {"web_solver_speed",
                                "Counts the solutions of every puzzle of a folder, one benchmark per puzzle\n"
                                "and thread count (the same program natively and in WebAssembly).",
                                nullptr, bench::GoogleBenchmark::Always},
                               {{"--dir", "DIR", "the puzzles ($VARDEKO_BENCH_PUZZLES, or ../shared/puzzles/bench)"},
                                {"--threads", "N,M,...", "the thread counts to run each puzzle with (1)"},
                                {"--only", "TEXT", "only the puzzles whose name holds TEXT"},
                                {"--time-limit", "SECONDS", "per count (0: none, as the page asks)"}});
  const std::string dir = line.Text("--dir", bench::RealPuzzleFolder());
  const std::vector<int> thread_counts = ThreadCounts(line, line.Text("--threads", "1"));
  const std::string only = line.Text("--only", "");
  const auto time_limit = std::chrono::milliseconds(static_cast<long long>(line.Number("--time-limit", 0, 0, 1e6) * 1000));
  UsableCpus();  // its one-time look at the cgroup files is the process's cost, not a count's
  for (bench::FolderPuzzle& file : bench::ReadPuzzleFolder(dir)) {
    if (file.name.find(only) == std::string::npos) continue;
    const PuzzleFileContents contents = file.contents;
    for (const int threads : thread_counts) {
      const std::string name = "count/" + file.name + "/threads:" + std::to_string(threads);
      benchmark::RegisterBenchmark(name.c_str(), [contents, threads, time_limit](benchmark::State& state) {
        SearchLimits limits;
        limits.threads = threads;
        limits.time_limit = time_limit;
        for (auto _ : state) {
          SolutionKind kind = SolutionKind::Unknown;
          OffTheMainThread([&] { kind = CountSolutions(contents.Puzzle, contents.Rows, contents.Cols, limits).kind; });
          benchmark::DoNotOptimize(kind);
        }
      })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  }
  return line.RunGoogleBenchmarks();
}
