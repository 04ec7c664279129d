#include "model/island_status.h"

namespace vardeko {

namespace {
constexpr Cell kUnclaimedLand = -2;
constexpr Cell kGrowing = -5;
}  // namespace

void IslandStatusMapper::ComputeIslandStatus(int rows, int cols, const CellGrid& board,
                                             CellGrid& status) {
  const int stride = cols + 2;
  const Cell* in = board.data();
  Cell* out = status.data();
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      const Cell v = in[i];
      out[i] = IsClue(v) ? v : (v == Land ? kUnclaimedLand : IslandNone);
    }
  }

  const int steps[4] = {-stride, stride, -1, 1};
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int start = r * stride + c;
      const Cell clue = out[start];
      if (clue < 1) continue;
      // Grow through unclaimed Land only; other clues stop the growth.
      island_.clear();
      stack_.clear();
      out[start] = kGrowing;
      stack_.push_back(start);
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        island_.push_back(i);
        for (int step : steps) {
          const int n = i + step;
          // The status ring is never written, so it never reads as land;
          // the interior test keeps that true whatever the ring holds.
          const int nr = n / stride, nc = n % stride;
          if (nr < 1 || nr > rows || nc < 1 || nc > cols) continue;
          if (out[n] != kUnclaimedLand) continue;
          out[n] = kGrowing;
          stack_.push_back(n);
        }
      }
      const Cell verdict =
          static_cast<Cell>(island_.size()) == clue ? IslandComplete : IslandIncomplete;
      for (int i : island_) out[i] = verdict;
    }
  }

  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      Cell& v = out[r * stride + c];
      if (v == kUnclaimedLand) v = IslandIncomplete;
    }
  }
}

}  // namespace vardeko
