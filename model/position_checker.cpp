#include "model/position_checker.h"

#include <algorithm>
#include <cstring>

namespace vardeko {

namespace {

// Scratch marks, one byte per cell, bits as below. A flood enters a cell
// that has its bit and clears the bit as it enters, so it tests and clears
// without a branch; the ring's marks are all clear, so no flood enters it.
constexpr std::uint8_t kOpenForWater = 1;  // Water, Empty, any other non-land code
constexpr std::uint8_t kFreeLand = 2;      // Land or Clue not yet in an island
constexpr std::uint8_t kWater = 4;
constexpr std::uint8_t kEmpty = 8;

// The marks of each cell code, clamped to -4..1: codes no position should
// hold (open, like the reference treats them), Border, Land, Water, Empty,
// and every Clue.
constexpr std::uint8_t kMarkByCode[6] = {kOpenForWater, 0, kFreeLand, kOpenForWater | kWater,
                                         kOpenForWater | kEmpty, kFreeLand};

constexpr std::uint64_t Bytes(std::uint8_t bits) { return 0x0101010101010101ull * bits; }

// The marks are read eight at a time; the buffer has this much slack past
// its end so a read of the last cells stays inside it.
constexpr std::size_t kSlack = 16;

std::uint64_t Load8(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);  // unaligned and alias-safe
  return word;
}

}  // namespace

void PositionChecker::MarkCells(const CellGrid& grid) {
  const int stride = cols_ + 2;
  const std::size_t size = static_cast<std::size_t>(rows_ + 2) * static_cast<std::size_t>(stride);
  mark_.assign(size + kSlack, 0);  // keeps its capacity: no allocation once grown
  if (queue_.size() < size) queue_.resize(size);
  clues_.clear();

  const Cell* cells = grid.data();
  std::uint8_t* mark = mark_.data();
  for (int r = 1; r <= rows_; ++r) {
    const Cell* row = cells + static_cast<std::ptrdiff_t>(r) * stride;
    std::uint8_t* row_mark = mark + static_cast<std::ptrdiff_t>(r) * stride;
    for (int c = 1; c <= cols_; ++c) {
      const Cell v = row[c];
      row_mark[c] = kMarkByCode[std::max(std::min(v, 1), -4) + 4];
      if (v > 0) clues_.push_back(r * stride + c);
    }
  }
}

bool PositionChecker::NoWaterBlock() const {
  // Eight blocks at a time: byte k of the words stands for the block whose
  // top-left cell is column c + k. Blocks reaching into the ring hold a
  // ring cell, never Water; bytes past the last column are masked off.
  const int stride = cols_ + 2;
  const std::uint8_t* mark = mark_.data();
  for (int r = 1; r < rows_; ++r) {
    const std::uint8_t* top = mark + static_cast<std::ptrdiff_t>(r) * stride;
    const std::uint8_t* bottom = top + stride;
    for (int c = 1; c < cols_; c += 8) {
      std::uint64_t blocks = Load8(top + c) & Load8(top + c + 1) & Load8(bottom + c) &
                             Load8(bottom + c + 1) & Bytes(kWater);
      const int valid = cols_ - c;  // blocks starting at c .. cols-1
      if (valid < 8) blocks &= (1ull << (8 * valid)) - 1;
      if (blocks != 0) return false;
    }
  }
  return true;
}

int PositionChecker::FindRun(int run) {
  while (run_parent_[run] != run) {
    run_parent_[run] = run_parent_[run_parent_[run]];  // path halving
    run = run_parent_[run];
  }
  return run;
}

bool PositionChecker::WaterConnected() {
  const int stride = cols_ + 2;
  const std::uint8_t* mark = mark_.data();
  const std::size_t most_runs = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_ / 2 + 1);
  if (run_parent_.size() < most_runs) {
    run_parent_.resize(most_runs);
    run_water_.resize(most_runs);
  }
  row_runs_.assign(2 * static_cast<std::size_t>(stride), -1);
  int* above = row_runs_.data();
  int* here = above + stride;

  int runs = 0;
  for (int r = 1; r <= rows_; ++r) {
    const std::uint8_t* row = mark + static_cast<std::ptrdiff_t>(r) * stride;
    int run = -1;
    int joined = -1;  // the run above last joined, so a long overlap joins once
    for (int c = 1; c <= cols_; ++c) {
      if (!(row[c] & kOpenForWater)) {
        here[c] = run = joined = -1;
        continue;
      }
      if (run < 0) {
        run = runs++;
        run_parent_[run] = run;
        run_water_[run] = 0;
      }
      here[c] = run;
      run_water_[run] |= row[c] & kWater;
      const int up = above[c];
      if (up >= 0 && up != joined) {
        joined = up;
        const int a = FindRun(run), b = FindRun(up);
        if (a != b) run_parent_[std::max(a, b)] = std::min(a, b);
      }
    }
    std::swap(above, here);
  }

  int water_root = -1;
  for (int run = 0; run < runs; ++run) {
    if (!run_water_[run]) continue;
    const int root = FindRun(run);
    if (water_root < 0) water_root = root;
    else if (root != water_root) return false;
  }
  return true;
}

bool PositionChecker::IslandsConsistent(const CellGrid& grid, bool& sizes_exact) {
  const Cell* cells = grid.data();
  std::uint8_t* mark = mark_.data();
  int* queue = queue_.data();
  const int stride = cols_ + 2;
  // Each clue's island is its whole group of connected land: a second clue
  // in it, or more cells than the number, breaks the rules. Land groups
  // without a clue break nothing; they only leave the position incomplete.
  sizes_exact = true;
  for (const int start : clues_) {
    const Cell clue = cells[start];
    int head = 0, tail = 0;
    mark[start] = static_cast<std::uint8_t>(mark[start] & ~kFreeLand);
    queue[tail++] = start;
    while (head < tail) {
      const int i = queue[head++];
      if (i != start && cells[i] > 0) return false;
      if (head > clue) return false;
      const auto visit = [&](int n) {
        const int enter = (mark[n] & kFreeLand) >> 1;
        queue[tail] = n;
        tail += enter;
        mark[n] = static_cast<std::uint8_t>(mark[n] & ~kFreeLand);
      };
      visit(i - stride);
      visit(i + stride);
      visit(i - 1);
      visit(i + 1);
    }
    sizes_exact &= tail == clue;
  }
  return true;
}

bool PositionChecker::CheckPosition(int rows, int cols, const CellGrid& grid, std::uint8_t& Solved) {
  rows_ = rows;
  cols_ = cols;
  MarkCells(grid);
  if (!NoWaterBlock()) return false;
  if (!WaterConnected()) return false;
  bool sizes_exact = true;
  if (!IslandsConsistent(grid, sizes_exact)) return false;

  // What the island floods left behind, eight cells at a time: free land
  // belongs to no clue's island.
  std::uint64_t left = 0;
  const std::uint8_t* mark = mark_.data();
  const std::size_t size = mark_.size() - kSlack;
  for (std::size_t i = 0; i < size; i += 8) left |= Load8(mark + i);
  const bool complete = sizes_exact && (left & Bytes(kFreeLand | kEmpty)) == 0;
  Solved = complete ? 1 : 0;
  return true;
}

}  // namespace vardeko
