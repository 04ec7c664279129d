#pragma once

#include <cstdint>
#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// A counting bound the other rules cannot see: every 2x2 block of playing
// cells needs a land cell, and the land still to come can reach only so
// many blocks. Every island holds its clue, so its cells can be added one
// by one, each beside one already there; a cell then shares two of its
// blocks with that neighbour and adds at most two new ones (fewer on the
// edge of the board or beside a Border cell). When the blocks without land
// outnumber what the missing land can add, the position has no solution.
// On boards of much water this settles at once what clause learning
// takes seconds or minutes to prove case by case.
class BlockCover {
 public:
  // The most new blocks each cell can add as land beside land; 0 to 2.
  const std::vector<std::uint8_t>& Gains(const ExactPuzzle& puzzle) {
    if (static_cast<int>(gain_.size()) != puzzle.Size()) Prepare(puzzle);
    return gain_;
  }

  // Whether missing more land cells, taken from open cells of which
  // open_by_gain[g] can each add g blocks, can reach bare blocks.
  static bool Reachable(int bare, int missing, const int open_by_gain[3]);

 private:
  void Prepare(const ExactPuzzle& puzzle);

  std::vector<std::uint8_t> gain_;
};

}  // namespace vardeko::exact
