// The game mid-end's history: what a long game costs in memory, and how
// long one undo or redo takes on the largest board.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_command_line.h"
#include "game/game.h"
#include "io/kept_game_file.h"

namespace vardeko::game {
namespace {

constexpr int kSide = 99;
constexpr int kSteps = 10'000;

// 10 000 single-cell steps on a 99 x 99 board: Border toggles in Edit
// mode, which no rule refuses, each one step.
void MakeSteps(Game& game) {
  game.NewPuzzle(kSide, kSide);
  for (int i = 0; i < kSteps; ++i) {
    const int cell = (i * 37) % (kSide * kSide);
    game.Press(Press::Left, {false, true}, cell / kSide + 1, cell % kSide + 1);
  }
}

void BM_HistoryOf10000SingleCellSteps(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    MakeSteps(game);
    benchmark::DoNotOptimize(game.GetHistory().StepCount());
  }
  state.counters["steps"] = static_cast<double>(game.GetHistory().StepCount());
  state.counters["history_bytes"] = static_cast<double>(game.GetHistory().MemoryBytes());
}
BENCHMARK(BM_HistoryOf10000SingleCellSteps)->Unit(benchmark::kMillisecond);

// 10 000 whole-board steps on a 99 x 99 board: Show Solution and Restart
// in turn, each keeping the board it replaced.
void BM_HistoryOf10000ShowSolutionAndRestartSteps(benchmark::State& state) {
  CellGrid puzzle(kSide, kSide);
  CellGrid solution(kSide, kSide);
  for (int r = 1; r <= kSide; ++r)
    for (int c = 1; c <= kSide; ++c) solution[r][c] = (r * 7 + c * 3) % 5 < 2 ? Land : Water;
  puzzle[1][1] = solution[1][1] = 1;
  Game game;
  for (auto _ : state) {
    game.OpenMadePuzzle(puzzle, solution);
    for (int i = 0; i < kSteps / 2; ++i) {
      game.ShowSolution();
      game.Restart();
    }
    benchmark::DoNotOptimize(game.GetHistory().StepCount());
  }
  state.counters["steps"] = static_cast<double>(game.GetHistory().StepCount());
  state.counters["history_bytes"] = static_cast<double>(game.GetHistory().MemoryBytes());
}
BENCHMARK(BM_HistoryOf10000ShowSolutionAndRestartSteps)->Unit(benchmark::kMillisecond);

// The game kept at every close, on the largest board: a 99 x 99 puzzle with
// its solution, a board half marked and the bookmark, written atomically.
// The goal is no delay a player notices at close: under 20 ms.
void BM_KeepGame99x99(benchmark::State& state) {
  CellGrid puzzle(kSide, kSide);
  CellGrid solution(kSide, kSide);
  for (int r = 1; r <= kSide; ++r)
    for (int c = 1; c <= kSide; ++c) solution[r][c] = (r * 7 + c * 3) % 5 < 2 ? Land : Water;
  for (int r = 1; r <= kSide; r += 9)
    for (int c = 1; c <= kSide; c += 9) puzzle[r][c] = solution[r][c] = 1 + (r + c) % 9;
  Game game;
  game.OpenMadePuzzle(puzzle, solution);
  game.ShowSolution();
  game.CopyBookmark();
  const std::string path = (std::filesystem::temp_directory_path() / "vardeko-bench-lastgame.vdk").string();
  for (auto _ : state) WriteKeptGame(game.Keep(), path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_KeepGame99x99)->Unit(benchmark::kMillisecond);

// Undo then redo of the last step, island status included (the window's
// paint is measured in the window benchmark).
void BM_UndoRedo99x99(benchmark::State& state) {
  Game game;
  MakeSteps(game);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.Undo());
    benchmark::DoNotOptimize(game.Redo());
  }
  state.SetItemsProcessed(2 * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_UndoRedo99x99)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vardeko::game

int main(int argc, char** argv) {
  vardeko::bench::BenchCommandLine line(
      argc, argv,
      {"bench_game_bench", "Times the game's undo history on a long game of the largest board.", nullptr,
       vardeko::bench::GoogleBenchmark::Always},
      {});
  return line.RunGoogleBenchmarks();
}
