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
  const auto is_block = [&](int corner) { return corner >= 0 && block[corner] ? 1 : 0; };
  gain_.assign(size, 0);
  for (const int cell : p.playing) {
    // A cell's blocks have their top left at the cell, left of it, above
    // it and above left of it. Beside a neighbour it shares the two blocks
    // on that side and adds the other two.
    const int at = is_block(cell), left = is_block(cell - 1), up = is_block(cell - s), up_left = is_block(cell - s - 1);
    int best = 0;
    if (playing(cell + 1)) best = std::max(best, left + up_left);
    if (playing(cell - 1)) best = std::max(best, at + up);
    if (playing(cell + s)) best = std::max(best, up + up_left);
    if (playing(cell - s)) best = std::max(best, at + left);
    gain_[cell] = static_cast<std::uint8_t>(best);
  }
}

bool BlockCover::Reachable(int bare, int missing, const int open_by_gain[3]) {
  const int twos = std::min(missing, open_by_gain[2]);
  const int ones = std::min(missing - twos, open_by_gain[1]);
  return bare <= 2 * twos + ones;
}

}  // namespace vardeko::exact
