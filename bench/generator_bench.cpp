// The puzzle generator at its defaults, against the figures people's
// puzzles show.
//
//   bench_generator_bench [--sizes 10,15,20,30] [--seeds N] [--difficulty easy|medium|hard]
//                   [--threads N] [--first-seed N]
//       makes N puzzles (20 when not given) per size and difficulty, one
//       seed each, and prints per size and difficulty the median and
//       largest time, and the medians of clue density (clue cells per
//       cell), mean island size and largest clue, with the figures of
//       people's puzzles for the size band beside them, then a line "all"
//       with the same over every difficulty of the size. Every puzzle made
//       is proved again here with the complete solver and graded again.
//   bench_generator_bench --benchmark_filter=REGEX   (any --benchmark_ flag)
//       times one request per size and difficulty with Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/bench_support.h"
#include "solver/exact/solution_count.h"
#include "solver/generator/puzzle_generator.h"

namespace {

using namespace vardeko;

// Medians over the 236 real puzzles of the benchmark folder, per band of
// board area: at most this clue density, at least this mean island size.
struct Band {
  int max_cells;
  const char* name;
  double density;
  double mean_island;
  int largest_clue;
};
constexpr Band kBands[] = {
    {100, "up to 100 cells", 0.130, 3.6, 7},
    {225, "101-225 cells", 0.139, 3.3, 7},
    {400, "226-400 cells", 0.114, 4.0, 10},
    {1 << 30, "over 400 cells", 0.102, 4.5, 20},
};

const Band& BandOf(int cells) {
  for (const Band& band : kBands)
    if (cells <= band.max_cells) return band;
  return kBands[3];
}

struct Looks {
  double density = 0;
  double mean_island = 0;
  int largest_clue = 0;
};

Looks LooksOf(const CellGrid& puzzle) {
  int clues = 0, land = 0, largest = 0;
  for (int r = 1; r <= puzzle.Rows(); ++r)
    for (int c = 1; c <= puzzle.Cols(); ++c)
      if (IsClue(puzzle[r][c])) {
        ++clues;
        land += puzzle[r][c];
        largest = std::max(largest, static_cast<int>(puzzle[r][c]));
      }
  const double cells = static_cast<double>(puzzle.Rows()) * puzzle.Cols();
  return {clues / cells, clues ? static_cast<double>(land) / clues : 0.0, largest};
}

struct Options {
  std::vector<int> sizes{10, 15, 20, 30};
  std::vector<Difficulty> difficulties{Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
  int seeds = 20;
  int first_seed = 1;
  int threads = 0;
};

Options ParseOptions(const bench::BenchCommandLine& line) {
  Options options;
  if (const auto sizes = line.Value("--sizes")) {
    options.sizes.clear();
    std::stringstream list(*sizes);
    for (std::string item; std::getline(list, item, ',');)
      options.sizes.push_back(static_cast<int>(line.WholeNumber(item, 2, 99, "each of --sizes")));
    if (options.sizes.empty()) line.Fail("--sizes needs at least one size");
  }
  options.seeds = static_cast<int>(line.Whole("--seeds", options.seeds, 1, 1'000'000));
  options.first_seed = static_cast<int>(line.Whole("--first-seed", options.first_seed, 0, 1'000'000'000));
  options.threads = static_cast<int>(line.Whole("--threads", options.threads, 0, 1024));
  if (line.Has("--difficulty")) {
    const std::string name = line.Choice("--difficulty", "", {"easy", "medium", "hard"});
    options.difficulties = {name == "easy" ? Difficulty::Easy : name == "hard" ? Difficulty::Hard : Difficulty::Medium};
  }
  return options;
}

int RunTable(const Options& options) {
  std::printf("%-7s %-6s %5s %8s %8s %8s %8s %6s   %s\n", "size", "grade", "made", "median", "max", "density",
              "island", "clue", "people's puzzles (density <=, island >=, largest clue)");
  for (int size : options.sizes) {
    // The size's puzzles of every grade together, as people's figures
    // are taken over a band whatever the grade.
    std::vector<double> all_times, all_density, all_island, all_clue;
    for (Difficulty difficulty : options.difficulties) {
      std::vector<double> times, density, island, clue;
      int made = 0, wrong = 0;
      for (int k = 0; k < options.seeds; ++k) {
        GenerateRequest request;
        request.rows = request.cols = size;
        request.difficulty = difficulty;
        request.seed = static_cast<std::uint64_t>(options.first_seed + k);
        request.threads = options.threads;
        const auto start = std::chrono::steady_clock::now();
        const GenerateOutcome outcome = GeneratePuzzle(request);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!outcome.made) continue;
        ++made;
        const GeneratedPuzzle& puzzle = *outcome.made;
        SearchLimits limits;
        const SolutionCount count = CountSolutions(puzzle.puzzle, size, size, limits);
        if (count.kind != SolutionKind::One || count.first != puzzle.solution ||
            GradePuzzle(puzzle.puzzle, size, size) != difficulty)
          ++wrong;
        const Looks looks = LooksOf(puzzle.puzzle);
        density.push_back(looks.density);
        island.push_back(looks.mean_island);
        clue.push_back(looks.largest_clue);
      }
      const Band& band = BandOf(size * size);
      std::printf("%2dx%-4d %-6s %2d/%-2d %7.2fs %7.2fs %8.3f %8.2f %6.0f   %s: %.3f, %.1f, %d%s\n", size, size,
                  DifficultyName(difficulty).c_str(), made, options.seeds, bench::Median(times),
                  *std::max_element(times.begin(), times.end()), bench::Median(density), bench::Median(island), bench::Median(clue),
                  band.name, band.density, band.mean_island, band.largest_clue,
                  wrong ? "   WRONG PROOF OR GRADE" : "");
      std::fflush(stdout);
      all_times.insert(all_times.end(), times.begin(), times.end());
      all_density.insert(all_density.end(), density.begin(), density.end());
      all_island.insert(all_island.end(), island.begin(), island.end());
      all_clue.insert(all_clue.end(), clue.begin(), clue.end());
    }
    if (options.difficulties.size() > 1 && !all_times.empty())
      std::printf("%2dx%-4d %-6s %5zu %7.2fs %7.2fs %8.3f %8.2f %6.0f\n", size, size, "all", all_density.size(),
                  bench::Median(all_times), *std::max_element(all_times.begin(), all_times.end()),
                  bench::Median(all_density), bench::Median(all_island), bench::Median(all_clue));
  }
  return 0;
}

void BM_Generate(benchmark::State& state) {
  GenerateRequest request;
  request.rows = request.cols = static_cast<int>(state.range(0));
  request.difficulty = static_cast<Difficulty>(state.range(1));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    request.seed = seed++;
    benchmark::DoNotOptimize(GeneratePuzzle(request));
  }
}
BENCHMARK(BM_Generate)
    ->ArgsProduct({{10, 15, 30}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchCommandLine line(
      argc, argv,
      {"bench_generator_bench",
       "Makes puzzles per size and difficulty at the generator's defaults and prints their\n"
       "times and looks beside the figures of people's puzzles.",
       nullptr, bench::GoogleBenchmark::OnItsFlags},
      {{"--sizes", "N,N,...", "square sizes, 2 to 99 (10,15,20,30)"},
       {"--seeds", "N", "puzzles per size and difficulty (20)"},
       {"--first-seed", "N", "the first seed (1)"},
       {"--difficulty", "easy|medium|hard", "only this difficulty (all three)"},
       {"--threads", "N", "threads of each request (0: the CPUs the process may use)"}});
  if (line.GoogleBenchmarkWanted()) return line.RunGoogleBenchmarks();
  return RunTable(ParseOptions(line));
}
