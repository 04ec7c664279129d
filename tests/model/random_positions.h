#pragma once

// Random positions for comparing the rule checks and the status map with
// their reference versions. Plain noise rarely passes the rules, so most
// positions start from a correct solution and are then disturbed a little.

#include <random>
#include <utility>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko::testing {

using Rng = std::mt19937;

inline int Uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
inline bool Chance(Rng& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// Thin boards (1xN, Nx1, 2xN) come up as often as squarish ones.
inline std::pair<int, int> RandomShape(Rng& rng) {
  switch (Uniform(rng, 0, 5)) {
    case 0: return {1, Uniform(rng, 1, 12)};
    case 1: return {Uniform(rng, 1, 12), 1};
    case 2: return {2, 2};
    case 3: return {2, Uniform(rng, 2, 12)};
    default: return {Uniform(rng, 1, 12), Uniform(rng, 1, 12)};
  }
}

// Any cell code, clues of every size included, and a code that no
// position should hold, which the checks must treat like the reference.
inline Cell RandomCell(Rng& rng) {
  const int roll = Uniform(rng, 0, 99);
  if (roll < 25) return Empty;
  if (roll < 50) return Water;
  if (roll < 70) return Land;
  if (roll < 78) return Border;
  if (roll < 93) return Uniform(rng, 1, 4);
  if (roll < 97) return Uniform(rng, 5, 12);
  if (roll < 98) return MaxClue;
  if (roll < 99) return Chance(rng, 0.5) ? 100 : 1000;
  return -4;
}

inline CellGrid NoisePosition(Rng& rng, int rows, int cols) {
  CellGrid grid(rows, cols);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) grid[r][c] = RandomCell(rng);
  return grid;
}

inline bool CompletesWaterBlock(const CellGrid& grid, int r, int c) {
  for (int dr = -1; dr <= 0; ++dr)
    for (int dc = -1; dc <= 0; ++dc) {
      int water = 0;
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          if (grid[r + dr + i][c + dc + j] == Water) ++water;
      if (water == 3) return true;
    }
  return false;
}

// A complete, correct position: one region of water grown cell by cell
// without ever closing a 2x2 block, some Border cells, and every
// remaining land group given one clue equal to its size.
inline CellGrid SolvedPosition(Rng& rng, int rows, int cols) {
  CellGrid grid(rows, cols, Land);
  for (int r = 0; r <= rows + 1; ++r) grid[r][0] = grid[r][cols + 1] = Empty;
  for (int c = 0; c <= cols + 1; ++c) grid[0][c] = grid[rows + 1][c] = Empty;
  const double border_rate = Chance(rng, 0.3) ? 0.1 : 0.0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (Chance(rng, border_rate)) grid[r][c] = Border;

  const int cells = rows * cols;
  const int target = Uniform(rng, 0, cells * 2 / 3);
  std::vector<std::pair<int, int>> water;
  if (target > 0) {
    const int r = Uniform(rng, 1, rows), c = Uniform(rng, 1, cols);
    if (grid[r][c] == Land) {
      grid[r][c] = Water;
      water.emplace_back(r, c);
    }
  }
  for (int attempt = 0; !water.empty() && static_cast<int>(water.size()) < target && attempt < cells * 8;
       ++attempt) {
    auto [r, c] = water[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(water.size()) - 1))];
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto& step = kSteps[Uniform(rng, 0, 3)];
    r += step[0];
    c += step[1];
    if (r < 1 || r > rows || c < 1 || c > cols || grid[r][c] != Land) continue;
    if (CompletesWaterBlock(grid, r, c)) continue;
    grid[r][c] = Water;
    water.emplace_back(r, c);
  }

  // One clue per land group, at a random cell of the group.
  std::vector<char> seen(grid.size(), 0);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (grid[r][c] != Land || seen[static_cast<std::size_t>(grid.Index(r, c))]) continue;
      std::vector<int> group{grid.Index(r, c)};
      seen[static_cast<std::size_t>(group[0])] = 1;
      for (std::size_t k = 0; k < group.size(); ++k) {
        for (int step : {-grid.Stride(), grid.Stride(), -1, 1}) {
          const int n = group[k] + step;
          if (grid.data()[n] == Land && !seen[static_cast<std::size_t>(n)]) {
            seen[static_cast<std::size_t>(n)] = 1;
            group.push_back(n);
          }
        }
      }
      const int at = group[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(group.size()) - 1))];
      grid.data()[at] = static_cast<Cell>(group.size());
    }
  return grid;
}

// A few cells changed, or many undecided again, or both.
inline void Disturb(Rng& rng, CellGrid& grid) {
  const int rows = grid.Rows(), cols = grid.Cols();
  if (Chance(rng, 0.5)) {
    const double erase = Uniform(rng, 1, 9) / 10.0;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        if (grid[r][c] < 0 && grid[r][c] != Border && Chance(rng, erase)) grid[r][c] = Empty;
  }
  if (Chance(rng, 0.6)) {
    const int changes = Uniform(rng, 1, 3);
    for (int k = 0; k < changes; ++k) grid[Uniform(rng, 1, rows)][Uniform(rng, 1, cols)] = RandomCell(rng);
  }
}

// The mix the comparisons run on: noise, exact solutions, disturbed ones.
inline CellGrid RandomPosition(Rng& rng) {
  const auto [rows, cols] = RandomShape(rng);
  const int kind = Uniform(rng, 0, 9);
  if (kind < 2) return NoisePosition(rng, rows, cols);
  CellGrid grid = SolvedPosition(rng, rows, cols);
  if (kind >= 4) Disturb(rng, grid);
  return grid;
}

}  // namespace vardeko::testing
