#include "model/island_status.h"

namespace vardeko {

void IslandStatusMapper::ComputeIslandStatus(int rows, int cols, const CellGrid& board,
                                             CellGrid& status) {
  const int stride = cols + 2;
  const std::size_t size = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(stride);
  // 1 marks Land no island has claimed yet; the ring stays 0.
  unclaimed_.assign(size, 0);
  if (island_.size() < size) island_.resize(size);
  clues_.clear();

  // Land connected to no clue stays IslandIncomplete; clues are found in
  // row-major order, which settles who claims shared land.
  const Cell* in = board.data();
  Cell* out = status.data();
  std::uint8_t* unclaimed = unclaimed_.data();
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      const Cell v = in[i];
      const bool is_land = v == Land;
      unclaimed[i] = is_land;
      // Arithmetic rather than a choice: no branch to mispredict.
      out[i] = IslandNone + (IslandIncomplete - IslandNone) * ((v > 0) | is_land);
      if (v > 0) clues_.push_back(i);
    }
  }

  int* island = island_.data();
  for (const int start : clues_) {
    // Grow through unclaimed Land only; other clues stop the growth. The
    // island's cells, in the order found, double as the flood's queue, and
    // the write past its tail for a cell not taken stays inside the buffer.
    int head = 0, tail = 0;
    island[tail++] = start;
    while (head < tail) {
      const int i = island[head++];
      const auto visit = [&](int n) {
        const int take = unclaimed[n];
        island[tail] = n;
        tail += take;
        unclaimed[n] = 0;
      };
      visit(i - stride);
      visit(i + stride);
      visit(i - 1);
      visit(i + 1);
    }
    const Cell verdict = tail == in[start] ? IslandComplete : IslandIncomplete;
    for (int k = 0; k < tail; ++k) out[island[k]] = verdict;
  }
}

}  // namespace vardeko
