// CheckPosition and ComputeIslandStatus on square boards of 10, 30 and 99
// cells a side, for four kinds of position: a solved one, the same half
// undecided, one island snaking through the whole board, and one water
// region snaking through it. Play calls both after every click and the
// solver calls CheckPosition for every trial, so each must stay far below
// a frame: the goal is under 50 microseconds a call on 99 x 99.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_command_line.h"
#include "model/board_model.h"

namespace {

using namespace vardeko;

enum Kind { kSolved, kHalfSolved, kSnakeIsland, kSnakeWater };
const char* const kKindNames[] = {"solved", "half-solved", "snake-island", "snake-water"};

CellGrid Blank(int n) { return CellGrid(n, n); }

// Odd rows all water; even rows runs of land 1..4 long, each with its
// clue, parted by single water cells, so no 2x2 block of water forms and
// every water cell touches an all-water row.
CellGrid Solved(int n) {
  CellGrid grid = Blank(n);
  int next_length = 1;
  for (int r = 1; r <= n; ++r) {
    if (r % 2 == 1) {
      for (int c = 1; c <= n; ++c) grid[r][c] = Water;
      continue;
    }
    for (int c = 1; c <= n;) {
      const int length = std::min(next_length, n - c + 1);
      grid[r][c] = length;
      for (int k = 1; k < length; ++k) grid[r][c + k] = Land;
      c += length;
      if (c <= n) grid[r][c++] = Water;
      next_length = next_length % 4 + 1;
    }
  }
  return grid;
}

CellGrid HalfSolved(int n) {
  CellGrid grid = Solved(n);
  std::mt19937 rng(12345);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      if (grid[r][c] < 0 && rng() % 2 == 0) grid[r][c] = Empty;
  return grid;
}

// Full rows joined at alternate ends: every odd row, and one cell of each
// even row at the end where the path turns.
bool OnSnake(int n, int r, int c) {
  if (r % 2 == 1) return true;
  return (r / 2) % 2 == 1 ? c == n : c == 1;
}

// One clue-led island along the snake, the rest undecided. The clue sits
// at the far end, and its number is the snake's length.
CellGrid SnakeIsland(int n) {
  CellGrid grid = Blank(n);
  int length = 0;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      if (OnSnake(n, r, c)) {
        grid[r][c] = Land;
        ++length;
      }
  // The path ends in the last row, at the end its last full row turned to.
  const int last_full_row = n % 2 == 1 ? n : n - 1;
  const bool ends_right = ((last_full_row - 1) / 2) % 2 == 0;
  const int end_col = ends_right ? n : 1;
  grid[n][end_col] = length;
  return grid;
}

// The water along the snake; the walls between its rows are islands.
CellGrid SnakeWater(int n) {
  CellGrid grid = Blank(n);
  for (int r = 1; r <= n; ++r) {
    bool wall_started = false;
    for (int c = 1; c <= n; ++c) {
      if (OnSnake(n, r, c)) {
        grid[r][c] = Water;
      } else if (!wall_started) {
        grid[r][c] = n - 1;
        wall_started = true;
      } else {
        grid[r][c] = Land;
      }
    }
  }
  return grid;
}

CellGrid MakePosition(Kind kind, int n) {
  switch (kind) {
    case kSolved: return Solved(n);
    case kHalfSolved: return HalfSolved(n);
    case kSnakeIsland: return SnakeIsland(n);
    case kSnakeWater: return SnakeWater(n);
  }
  return Blank(n);
}

void BM_CheckPosition(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const CellGrid grid = MakePosition(kind, n);
  PositionChecker checker;
  std::uint8_t solved = 0;
  // Every kind passes the rules; a fault in a generator would make the
  // measurement meaningless.
  const bool expect_solved = kind == kSolved || kind == kSnakeWater;
  if (!checker.CheckPosition(n, n, grid, solved) || solved != expect_solved) {
    state.SkipWithError("the position does not have the intended verdict");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(checker.CheckPosition(n, n, grid, solved));
  state.SetLabel(kKindNames[kind]);
}

void BM_ComputeIslandStatus(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const CellGrid board = MakePosition(kind, n);
  CellGrid status(n, n);
  IslandStatusMapper mapper;
  for (auto _ : state) {
    mapper.ComputeIslandStatus(n, n, board, status);
    benchmark::DoNotOptimize(status.data());
  }
  state.SetLabel(kKindNames[kind]);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"kind", "size"});
  for (int kind = kSolved; kind <= kSnakeWater; ++kind)
    for (int n : {10, 30, 99}) bench->Args({kind, n});
  bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CheckPosition)->Apply(Sizes);
BENCHMARK(BM_ComputeIslandStatus)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  vardeko::bench::BenchCommandLine line(
      argc, argv,
      {"bench_model_bench", "Times CheckPosition and ComputeIslandStatus on boards of 10, 30 and 99 cells a side.",
       nullptr, vardeko::bench::GoogleBenchmark::Always},
      {});
  return line.RunGoogleBenchmarks();
}
