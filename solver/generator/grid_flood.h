#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace vardeko {

// The four orthogonal steps on a grid stored row by row with this stride.
inline std::array<int, 4> Steps(int stride) { return {-stride, stride, -1, 1}; }

// Floods from `start` through the cells `admit` accepts (by flat index),
// never entering `removed`; calls `visit` on each cell reached and stops
// when it says so. Returns the number of cells reached. `seen` holds one
// entry a cell and is cleared first.
template <typename Admit, typename Visit>
int Flood(int start, int stride, int removed, std::vector<char>& seen, Admit admit, Visit visit) {
  std::fill(seen.begin(), seen.end(), 0);
  std::vector<int> stack{start};
  seen[start] = 1;
  int reached = 0;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    ++reached;
    if (!visit(i)) break;
    for (int step : Steps(stride)) {
      const int n = i + step;
      if (n != removed && !seen[n] && admit(n)) {
        seen[n] = 1;
        stack.push_back(n);
      }
    }
  }
  return reached;
}

// Whether the water around `cell` stays joined without it, judged from its
// eight neighbours alone: true when the water among them, walking round
// the ring, forms exactly one run that touches the cell's sides (then any
// path through the cell can go round it). False means "look further", not
// "split". is_water must be false outside the board.
template <typename IsWater>
bool RingKeepsWaterJoined(int cell, int stride, IsWater is_water) {
  const int ring[8] = {cell - stride,     cell - stride + 1, cell + 1, cell + stride + 1,
                       cell + stride,     cell + stride - 1, cell - 1, cell - stride - 1};
  bool water[8];
  for (int k = 0; k < 8; ++k) water[k] = is_water(ring[k]);
  int touching_runs = 0;
  for (int k = 0; k < 8; k += 2) {
    // A side cell starts a run unless the run reaches it from behind.
    if (!water[k]) continue;
    if (water[(k + 7) % 8] && water[(k + 6) % 8]) continue;
    ++touching_runs;
  }
  return touching_runs == 1;
}

// Whether the playing cells `is_water` accepts, all but `removed`, form one
// region; false when there are none, since a board needs some water.
template <typename IsWater>
bool WaterConnectedWithout(int rows, int cols, int removed, std::vector<char>& seen, IsWater is_water) {
  const int stride = cols + 2;
  int start = -1, total = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (i == removed || !is_water(i)) continue;
      ++total;
      if (start < 0) start = i;
    }
  if (total == 0) return false;
  return Flood(start, stride, removed, seen, is_water, [](int) { return true; }) == total;
}

}  // namespace vardeko
