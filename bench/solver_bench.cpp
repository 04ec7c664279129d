// Speed of the two solver commands. Goals: one deduction loop on a 30x30
// puzzle from its empty start under 50 ms; the hypothesis command under 1 s
// on each 10x10 and 15x15 puzzle of the real puzzle set.
//
// The real puzzles are read from $VARDEKO_BENCH_PUZZLES, by default
// the shared folder beside the project, when that folder exists; puzzles made here
// from random solutions with fixed seeds run in any case, so the benchmark
// also works without the folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "bench/bench_support.h"
#include "io/puzzle_file.h"
#include "io/text_lines.h"
#include "model/board_model.h"
#include "solver/generator/solution_generator.h"
#include "solver/rules/solver.h"

namespace {

using namespace vardeko;

struct BenchPuzzle {
  std::string name;
  CellGrid puzzle;
};

class SilentHost : public SolverHost {
 public:
  void DrawBoard() override {}
  void ShowMessage(const std::string&) override {}
};

std::vector<BenchPuzzle> RealPuzzles() {
  std::vector<BenchPuzzle> puzzles;
  for (bench::FolderPuzzle& file : bench::ReadPuzzleFolder(bench::RealPuzzleFolder()))
    puzzles.push_back({std::move(file.name), std::move(file.contents.Puzzle)});
  return puzzles;
}

BenchPuzzle MadePuzzle(int size, int max_island, unsigned seed) {
  std::mt19937 rng(seed);
  GeneratorOptions options;
  options.max_island = max_island;
  for (;;) {
    if (auto solution = GenerateSolution(size, size, rng, options))
      return {"made-" + std::to_string(size) + "x" + std::to_string(size), PuzzleOf(*solution)};
  }
}

enum class Command { Deduction, Hypothesis };

void RunCommand(benchmark::State& state, const CellGrid& puzzle, Command command) {
  BoardModel model;
  model.Rows = puzzle.Rows();
  model.Cols = puzzle.Cols();
  model.AllocateGrids();
  SilentHost host;
  Solver solver(model, host);
  int empty_left = 0;
  for (auto _ : state) {
    model.Board.CopyFrom(puzzle);
    if (command == Command::Deduction) {
      // The scratch grids are part of the command, so part of the time.
      Solver::ScratchScope scratch(solver, model.Rows, model.Cols);
      benchmark::DoNotOptimize(solver.RunDeductionLoop(model.Rows, model.Cols));
    } else {
      solver.SolveByHypothesis(model.Rows, model.Cols);
    }
  }
  for (int r = 1; r <= model.Rows; ++r)
    for (int c = 1; c <= model.Cols; ++c) empty_left += model.Board[r][c] == Empty;
  state.counters["cells"] = model.Rows * model.Cols;
  state.counters["empty_left"] = empty_left;
}

void Register(const BenchPuzzle& puzzle, Command command) {
  const std::string name = std::string(command == Command::Deduction ? "DeductionLoop/" : "Hypothesis/") +
                           puzzle.name + "/" + std::to_string(puzzle.puzzle.Rows()) + "x" +
                           std::to_string(puzzle.puzzle.Cols());
  benchmark::RegisterBenchmark(name.c_str(), [puzzle, command](benchmark::State& state) {
    RunCommand(state, puzzle.puzzle, command);
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Before the puzzles are made, so that --help and a typo answer at once.
  bench::BenchCommandLine line(argc, argv,
                               {"bench_solver_bench",
                                "Times the Solve and Solve with Hypotheses commands on puzzles made here and\n"
                                "on the real puzzles of $VARDEKO_BENCH_PUZZLES (or ../shared/puzzles/bench).",
                                nullptr, bench::GoogleBenchmark::Always},
                               {});
  // Made puzzles of growing size, for the scaling of both commands.
  for (int size : {10, 20, 30, 50}) {
    const BenchPuzzle made = MadePuzzle(size, 9, 1000u + static_cast<unsigned>(size));
    Register(made, Command::Deduction);
    Register(made, Command::Hypothesis);
  }
  // The real puzzles: the loop on every one, the hypotheses on the small ones
  // (the goal's sizes) and on a few larger ones for the scaling.
  for (const BenchPuzzle& puzzle : RealPuzzles()) {
    Register(puzzle, Command::Deduction);
    const int cells = puzzle.puzzle.Rows() * puzzle.puzzle.Cols();
    if (cells <= 15 * 15 || puzzle.puzzle.Rows() == 20 || puzzle.puzzle.Rows() == 30)
      Register(puzzle, Command::Hypothesis);
  }
  return line.RunGoogleBenchmarks();
}
