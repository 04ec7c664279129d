#include "solver/exact/block_cover.h"

#include <algorithm>

namespace vardeko::exact {

void BlockCover::Prepare(const ExactPuzzle& p) {
  const int size = p.Size();
  const int s = p.stride;
  const auto playing = [&](int cell) { return p.initial[cell] != kOutside; };
  // Per top-left cell: whether its block is all playing cells.
  std::vector<std::uint8_t> block(size, 0);
  for (const int cell : p.playing) block[cell] = playing(cell + 1) && playing(cell + s) && playing(cell + s + 1);
  // The blocks a cell is in have their top left at the cell, left of it,
  // above it and above left of it.
  const auto blocks_of = [&](int cell, int out[4]) {
    int n = 0;
    for (const int corner : {cell, cell - 1, cell - s, cell - s - 1})
      if (corner >= 0 && block[corner]) out[n++] = corner;
    return n;
  };
  gain_.assign(size, 0);
  for (const int cell : p.playing) {
    int mine[4];
    const int count = blocks_of(cell, mine);
    int best = 0;
    for (const int step : {-s, s, -1, 1}) {
      const int next = cell + step;
      if (!playing(next)) continue;
      int theirs[4];
      const int their_count = blocks_of(next, theirs);
      int shared = 0;
      for (int i = 0; i < count; ++i)
        for (int j = 0; j < their_count; ++j) shared += mine[i] == theirs[j] ? 1 : 0;
      best = std::max(best, count - shared);
    }
    gain_[cell] = static_cast<std::uint8_t>(std::min(best, 2));
  }
}

bool BlockCover::Reachable(int bare, int missing, const int open_by_gain[3]) {
  const int twos = std::min(missing, open_by_gain[2]);
  const int ones = std::min(missing - twos, open_by_gain[1]);
  return bare <= 2 * twos + ones;
}

}  // namespace vardeko::exact
