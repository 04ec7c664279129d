// The puzzle generator at its defaults, against the figures people's
// puzzles show.
//
//   bench_generator_bench [--sizes 10,15,20,30] [--seeds N] [--difficulty easy|medium|hard]
//                   [--threads N] [--first-seed N]
//                   [--symmetry none|half-turn] [--real]
//       makes N puzzles (20 when not given) per size and difficulty, one
//       seed each, and prints per size and difficulty the median and
//       largest time, the medians of clue density (clue cells per cell),
//       mean island size, share of 1s and share of clues on the edge, the
//       puzzles with no 1, the two most common clue values, the quartiles
//       of the largest clue, the puzzles whose clue layout is at least 90%
//       symmetric under a half turn, and for Hard the median and most
//       trial steps of the hints' explanation; under each row the share
//       of the time spent in each phase of the tries (painting, settling,
//       thinning by the rules, by the grade's reasoning, choosing the
//       puzzle by its grade, thinning by the search, the last proof) and
//       the median and most tries a puzzle took; then a line "all" over
//       every difficulty of the size and the figures of people's puzzles
//       for the band. Every puzzle made is proved again here with the
//       complete solver, graded again and, with half-turn, checked for it.
//       --real prints the same figures for the real puzzles per band.
//   bench_generator_bench --benchmark_filter=REGEX   (any --benchmark_ flag)
//       times one request per size and difficulty with Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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
// board area: at most this clue density, at least this mean island size,
// at most this median share of 1s a puzzle, and the quartiles of the
// largest clue (`--real` prints these and more from the folder itself).
struct Band {
  int max_cells;
  const char* name;
  double density;
  double mean_island;
  double ones;
  int largest_quartiles[3];
};
constexpr Band kBands[] = {
    {100, "up to 100 cells", 0.130, 3.6, 0.08, {6, 7, 9}},
    {225, "101-225 cells", 0.139, 3.3, 0.14, {6, 7, 9}},
    {400, "226-400 cells", 0.114, 4.0, 0.10, {8, 10, 16}},
    {1 << 30, "over 400 cells", 0.102, 4.5, 0.12, {15, 21, 27}},
};

const Band& BandOf(int cells) {
  for (const Band& band : kBands)
    if (cells <= band.max_cells) return band;
  return kBands[3];
}

// What a puzzle's clues look like.
struct Looks {
  double density = 0;
  double mean_island = 0;
  int largest_clue = 0;
  double ones = 0;           // share of the clues that are 1
  double symmetric = 0;      // share of clue cells whose half-turn image is a clue cell
  double edge = 0;           // share of the clues on the board's edge
  std::vector<int> values;   // every clue
};

Looks LooksOf(const CellGrid& puzzle) {
  Looks looks;
  const int rows = puzzle.Rows(), cols = puzzle.Cols();
  int land = 0, ones = 0, mirrored = 0, edge = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (!IsClue(puzzle[r][c])) continue;
      const int value = puzzle[r][c];
      looks.values.push_back(value);
      land += value;
      ones += value == 1;
      mirrored += IsClue(puzzle[rows + 1 - r][cols + 1 - c]);
      edge += r == 1 || c == 1 || r == rows || c == cols;
      looks.largest_clue = std::max(looks.largest_clue, value);
    }
  const double clues = static_cast<double>(looks.values.size());
  if (clues == 0) return looks;
  looks.density = clues / (static_cast<double>(rows) * cols);
  looks.mean_island = land / clues;
  looks.ones = ones / clues;
  looks.symmetric = mirrored / clues;
  looks.edge = edge / clues;
  return looks;
}

// The figures of one row of the table, gathered puzzle by puzzle.
struct RowFigures {
  std::vector<double> times, density, island, largest, ones, symmetric, edge, trials;
  std::map<int, int> value_counts;
  int no_ones = 0;
  PhaseTimes phases;  // summed over the row's requests
  std::vector<double> attempts;

  void Add(const Looks& looks) {
    density.push_back(looks.density);
    island.push_back(looks.mean_island);
    largest.push_back(looks.largest_clue);
    ones.push_back(looks.ones);
    symmetric.push_back(looks.symmetric);
    edge.push_back(looks.edge);
    no_ones += looks.ones == 0;
    for (int value : looks.values) ++value_counts[value];
  }
  void Append(const RowFigures& other) {
    for (auto [into, from] : {std::pair{&times, &other.times}, {&density, &other.density}, {&island, &other.island},
                              {&largest, &other.largest}, {&ones, &other.ones}, {&symmetric, &other.symmetric},
                              {&edge, &other.edge}, {&trials, &other.trials}})
      into->insert(into->end(), from->begin(), from->end());
    for (auto [value, count] : other.value_counts) value_counts[value] += count;
    no_ones += other.no_ones;
  }
  // The two most common values, "2,3".
  std::string TopTwo() const {
    std::vector<std::pair<int, int>> counts;
    for (auto [value, count] : value_counts) counts.push_back({count, -value});
    std::sort(counts.rbegin(), counts.rend());
    std::string text;
    for (std::size_t k = 0; k < std::min<std::size_t>(2, counts.size()); ++k)
      text += (k ? "," : "") + std::to_string(-counts[k].second);
    return text.empty() ? "-" : text;
  }
  int Symmetric() const {
    return static_cast<int>(std::count_if(symmetric.begin(), symmetric.end(), [](double s) { return s >= 0.9; }));
  }
};

void PrintPhases(const RowFigures& f) {
  const PhaseTimes& p = f.phases;
  const double total = (p.paint + p.settle + p.thin_rules + p.thin_reasoning + p.choose + p.thin_search +
                         p.final_proof).count();
  if (total <= 0 || f.attempts.empty()) return;
  const auto share = [total](PhaseTimes::Seconds s) { return 100 * s.count() / total; };
  std::printf("        phases: paint %.0f%% settle %.0f%% thin-rules %.0f%% thin-reasoning %.0f%% choose %.0f%% "
              "thin-search %.0f%% proof %.0f%%; tries median %.0f max %.0f\n",
              share(p.paint), share(p.settle), share(p.thin_rules), share(p.thin_reasoning), share(p.choose),
              share(p.thin_search), share(p.final_proof), bench::Median(f.attempts),
              *std::max_element(f.attempts.begin(), f.attempts.end()));
}

void PrintHeader() {
  std::printf("%-7s %-6s %5s %7s %7s %6s %6s %5s %4s %5s %-12s %5s %5s %6s\n", "size", "grade", "made", "median",
              "max", "dens", "island", "ones", "no1", "top2", "largest q", "sym", "edge", "trials");
}

void PrintRow(const char* size, const char* grade, std::size_t made, const RowFigures& f) {
  char largest[32];
  std::snprintf(largest, sizeof largest, "%.0f/%.0f/%.0f", bench::Percentile(f.largest, 0.25),
                bench::Percentile(f.largest, 0.5), bench::Percentile(f.largest, 0.75));
  char times[48] = "      -       -";
  if (!f.times.empty())
    std::snprintf(times, sizeof times, "%6.2fs %6.2fs", bench::Median(f.times),
                  *std::max_element(f.times.begin(), f.times.end()));
  char trials[16] = "-";
  if (!f.trials.empty()) std::snprintf(trials, sizeof trials, "%.0f/%.0f", bench::Median(f.trials),
                                       *std::max_element(f.trials.begin(), f.trials.end()));
  std::printf("%-7s %-6s %5zu %s %6.3f %6.2f %4.0f%% %4d %5s %-12s %5d %4.0f%% %6s\n", size, grade, made, times,
              bench::Median(f.density), bench::Median(f.island), 100 * bench::Median(f.ones), f.no_ones,
              f.TopTwo().c_str(), largest, f.Symmetric(), 100 * bench::Median(f.edge), trials);
}

struct Options {
  std::vector<int> sizes{10, 15, 20, 30};
  std::vector<Difficulty> difficulties{Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
  int seeds = 20;
  int first_seed = 1;
  int threads = 0;
  Symmetry symmetry = Symmetry::None;
  bool real = false;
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
  if (line.Has("--symmetry"))
    options.symmetry = line.Choice("--symmetry", "", {"none", "half-turn"}) == "half-turn" ? Symmetry::HalfTurn
                                                                                        : Symmetry::None;
  options.real = line.Has("--real");
  return options;
}

// The same figures for the real puzzles, per band, then per grade as the
// generator grades them (what people's puzzles of one grade look like);
// trial steps only for the puzzles that need trials.
int RunRealTable() {
  const std::vector<bench::FolderPuzzle> puzzles = bench::ReadPuzzleFolder(bench::RealPuzzleFolder());
  if (puzzles.empty()) {
    std::fprintf(stderr, "no puzzles in %s\n", bench::RealPuzzleFolder().c_str());
    return 1;
  }
  PrintHeader();
  for (const Band& band : kBands) {
    RowFigures figures;
    std::map<Difficulty, RowFigures> by_grade;
    for (const bench::FolderPuzzle& puzzle : puzzles) {
      const PuzzleFileContents& contents = puzzle.contents;
      if (&BandOf(contents.Rows * contents.Cols) != &band) continue;
      const Looks looks = LooksOf(contents.Puzzle);
      const int trials = TrialSteps(contents.Puzzle, contents.Rows, contents.Cols);
      RowFigures& grade = by_grade[GradePuzzle(contents.Puzzle, contents.Rows, contents.Cols)];
      for (RowFigures* row : {&figures, &grade}) {
        row->Add(looks);
        if (trials > 0) row->trials.push_back(trials);
      }
    }
    PrintRow(band.name, "real", figures.density.size(), figures);
    for (const auto& [grade, row] : by_grade) PrintRow("", DifficultyName(grade).c_str(), row.density.size(), row);
    std::fflush(stdout);
  }
  return 0;
}

int RunTable(const Options& options) {
  PrintHeader();
  for (int size : options.sizes) {
    // The size's puzzles of every grade together, as people's figures
    // are taken over a band whatever the grade.
    RowFigures all;
    const std::string size_name = std::to_string(size) + "x" + std::to_string(size);
    for (Difficulty difficulty : options.difficulties) {
      RowFigures figures;
      int wrong = 0;
      for (int k = 0; k < options.seeds; ++k) {
        GenerateRequest request;
        request.rows = request.cols = size;
        request.difficulty = difficulty;
        request.seed = static_cast<std::uint64_t>(options.first_seed + k);
        request.threads = options.threads;
        request.symmetry = options.symmetry;
        const auto start = std::chrono::steady_clock::now();
        const GenerateOutcome outcome = GeneratePuzzle(request);
        figures.times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        figures.phases += outcome.phases;
        figures.attempts.push_back(outcome.attempts);
        if (!outcome.made) continue;
        const GeneratedPuzzle& puzzle = *outcome.made;
        SearchLimits limits;
        const SolutionCount count = CountSolutions(puzzle.puzzle, size, size, limits);
        if (count.kind != SolutionKind::One || count.first != puzzle.solution ||
            GradePuzzle(puzzle.puzzle, size, size) != difficulty)
          ++wrong;
        const Looks looks = LooksOf(puzzle.puzzle);
        if (options.symmetry == Symmetry::HalfTurn && looks.symmetric < 1) ++wrong;
        figures.Add(looks);
        if (difficulty == Difficulty::Hard) figures.trials.push_back(TrialSteps(puzzle.puzzle, size, size));
      }
      PrintRow(size_name.c_str(), DifficultyName(difficulty).c_str(), figures.density.size(), figures);
      PrintPhases(figures);
      if (wrong) std::printf("        %d WRONG PROOF, GRADE OR SYMMETRY\n", wrong);
      std::fflush(stdout);
      all.Append(figures);
    }
    if (options.difficulties.size() > 1 && !all.times.empty()) PrintRow(size_name.c_str(), "all", all.density.size(), all);
    const Band& band = BandOf(size * size);
    std::printf("%-7s %-6s people's %s: density <= %.3f, island >= %.1f, ones <= %.0f%%, largest q %d/%d/%d\n", "", "",
                band.name, band.density, band.mean_island, 100 * band.ones, band.largest_quartiles[0],
                band.largest_quartiles[1], band.largest_quartiles[2]);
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
       {"--threads", "N", "threads of each request (0: the CPUs the process may use)"},
       {"--symmetry", "none|half-turn", "the clue layout asked for (none)"},
       {"--real", nullptr, "the same figures for the real puzzles instead, per band"}});
  if (line.GoogleBenchmarkWanted()) return line.RunGoogleBenchmarks();
  const Options options = ParseOptions(line);
  return options.real ? RunRealTable() : RunTable(options);
}
