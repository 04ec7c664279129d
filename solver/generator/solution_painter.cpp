#include "solver/generator/solution_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/generator/grid_flood.h"
#include "solver/generator/island_sizes.h"
#include "solver/generator/solution_editor.h"
#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

template <typename T>
const T& PickOne(const std::vector<T>& items, std::mt19937& rng) {
  return items[PickIndex(rng, items.size())];
}

// Water cells beside the island and beside no other one.
std::vector<int> GrowthCells(const SolutionEditor& editor, int island) {
  std::vector<int> cells;
  const int stride = editor.Solution().Stride();
  for (int cell : editor.Islands()[island].cells)
    for (int step : Steps(stride)) {
      const int n = cell + step;
      int around[4];
      if (editor.IsWater(n) && editor.Islands().IslandsAround(n, around) == 1 &&
          std::find(cells.begin(), cells.end(), n) == cells.end())
        cells.push_back(n);
    }
  return cells;
}

// Grows the island at random up to size cells, as far as there is room.
void GrowIsland(SolutionEditor& editor, int seed, int size, std::mt19937& rng) {
  for (int grown = 1; grown < size; ++grown) {
    std::vector<int> cells = GrowthCells(editor, editor.Islands().IslandAt(seed));
    Shuffle(cells.begin(), cells.end(), rng);
    bool done = false;
    for (int cell : cells)
      if (editor.Grow(cell)) {
        done = true;
        break;
      }
    if (!done) return;
  }
}

// Top-left corners of the 2x2 blocks that are all water.
std::vector<int> Pools(const CellGrid& grid) {
  std::vector<int> pools;
  const int s = grid.Stride();
  const Cell* cells = grid.data();
  for (int r = 1; r < grid.Rows(); ++r)
    for (int c = 1; c < grid.Cols(); ++c) {
      const int i = grid.Index(r, c);
      if (cells[i] == Water && cells[i + 1] == Water && cells[i + s] == Water && cells[i + s + 1] == Water)
        pools.push_back(i);
    }
  return pools;
}

// Turns one cell of some pool into land, by growing an island into it,
// joining two through it or starting a new one (an island of 1, the last
// resort); false when no cell of any pool can turn.
bool BreakAPool(SolutionEditor& editor, const std::vector<int>& pools, std::mt19937& rng) {
  const int s = editor.Solution().Stride();
  std::vector<int> cells;
  for (int p : pools)
    for (int cell : {p, p + 1, p + s, p + s + 1}) cells.push_back(cell);
  Shuffle(cells.begin(), cells.end(), rng);
  for (int cell : cells)
    if (editor.Grow(cell)) return true;
  for (int cell : cells)
    if (editor.Merge(cell)) return true;
  for (int cell : cells)
    if (editor.AddIsland(cell)) return true;
  return false;
}

int LandOf(const IslandMap& islands) {
  int land = 0;
  for (const IslandMap::Island& island : islands.Islands()) land += static_cast<int>(island.cells.size());
  return land;
}

// Puts every clue on a random cell of its island.
void ScatterClues(SolutionEditor& editor, std::mt19937& rng) {
  const std::size_t count = editor.Islands().Islands().size();
  for (std::size_t id = 0; id < count; ++id) editor.MoveClue(PickOne(editor.Islands()[static_cast<int>(id)].cells, rng));
}

}  // namespace

int DefaultMaxIsland(int rows, int cols) {
  const double side = std::sqrt(static_cast<double>(rows) * cols);
  return std::clamp(static_cast<int>(std::lround(side * 0.6)) + 3, 6, 24);
}

std::optional<CellGrid> PaintSolution(int rows, int cols, std::mt19937& rng, const SolutionShape& shape) {
  CellGrid solution(rows, cols, Empty);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) solution[r][c] = Water;
  SolutionEditor editor(solution, std::max(1, shape.max_island), shape.symmetry);

  // New islands on random free water, each grown to a drawn size.
  const int cells = rows * cols;
  const int wanted = static_cast<int>(shape.land_share * cells);
  int land = 0;
  for (int misses = 0; land < wanted && misses < 30;) {
    const int row = UniformBetween(rng, 1, rows);
    const int seed = solution.Index(row, UniformBetween(rng, 1, cols));
    if (!editor.AddIsland(seed)) {
      ++misses;
      continue;
    }
    misses = 0;
    GrowIsland(editor, seed, DrawIslandSize(rng, editor.MaxIsland()), rng);
    land = LandOf(editor.Islands());
  }

  // A pool no cell can break loses an island beside it, which opens new
  // ways; the round limit keeps a hopeless board short.
  for (int round = 0;; ++round) {
    const std::vector<int> pools = Pools(solution);
    if (pools.empty()) break;
    if (round > 4 * cells) return std::nullopt;
    if (BreakAPool(editor, pools, rng)) continue;
    const int p = PickOne(pools, rng);
    const int s = solution.Stride();
    std::vector<int> beside;
    for (int cell : {p, p + 1, p + s, p + s + 1}) {
      int around[4];
      const int n = editor.Islands().IslandsAround(cell, around);
      beside.insert(beside.end(), around, around + n);
    }
    if (beside.empty()) return std::nullopt;
    editor.Sink(PickOne(beside, rng));
  }
  ScatterClues(editor, rng);
  return solution;
}

}  // namespace vardeko
