#include "solver/generator/uniqueness_repair.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vardeko {

namespace {

std::array<int, 4> Steps(int stride) { return {-stride, stride, -1, 1}; }

// The clue cell of the island that holds the land cell at `start`.
int IslandClue(const CellGrid& grid, int start, std::vector<char>& seen) {
  const int stride = grid.Stride();
  std::fill(seen.begin(), seen.end(), 0);
  std::vector<int> stack{start};
  seen[start] = 1;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    if (IsClue(grid.data()[i])) return i;
    for (int step : Steps(stride)) {
      const int n = i + step;
      if (!seen[n] && IsLand(grid.data()[n])) {
        seen[n] = 1;
        stack.push_back(n);
      }
    }
  }
  return -1;
}

bool WaterConnectedWithout(const CellGrid& grid, int removed, std::vector<char>& seen) {
  const Cell* cells = grid.data();
  int start = -1, total = 0;
  for (int r = 1; r <= grid.Rows(); ++r)
    for (int c = 1; c <= grid.Cols(); ++c) {
      const int i = grid.Index(r, c);
      if (i == removed || cells[i] != Water) continue;
      ++total;
      if (start < 0) start = i;
    }
  if (total == 0) return false;
  std::fill(seen.begin(), seen.end(), 0);
  std::vector<int> stack{start};
  seen[start] = 1;
  int reached = 0;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    ++reached;
    for (int step : Steps(grid.Stride())) {
      const int n = i + step;
      if (n != removed && !seen[n] && cells[n] == Water) {
        seen[n] = 1;
        stack.push_back(n);
      }
    }
  }
  return reached == total;
}

}  // namespace

bool SettleOneDifference(CellGrid& solution, const CellGrid& rival, int max_island, std::mt19937& rng) {
  std::vector<int> candidates;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const int i = solution.Index(r, c);
      if (solution.data()[i] == Water && IsLand(rival.data()[i])) candidates.push_back(i);
    }
  std::shuffle(candidates.begin(), candidates.end(), rng);

  std::vector<char> seen(solution.size(), 0);
  for (int x : candidates) {
    int clue = -1;
    bool merges = false;
    for (int step : Steps(solution.Stride())) {
      const int n = x + step;
      if (!IsLand(solution.data()[n])) continue;
      const int found = IslandClue(solution, n, seen);
      if (clue >= 0 && found != clue) merges = true;
      clue = found;
    }
    if (merges) continue;
    if (clue >= 0 && solution.data()[clue] >= max_island) continue;
    if (!WaterConnectedWithout(solution, x, seen)) continue;
    if (clue >= 0) {
      solution.data()[x] = Land;
      ++solution.data()[clue];
    } else {
      solution.data()[x] = 1;
    }
    return true;
  }
  return false;
}

}  // namespace vardeko
