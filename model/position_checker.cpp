#include "model/position_checker.h"

namespace vardeko {

namespace {
// Scratch marks, one bit per flood. A cell with neither bit (Border, the
// ring, or a cell already reached) is entered by no flood. Each flood
// clears its bit as it enters a cell, so it can test and clear without a
// branch; the ring's marks stay clear.
constexpr std::uint8_t kOpenForWater = 1;  // Water, Empty, any other non-land code
constexpr std::uint8_t kFreeLand = 2;      // Land or Clue not yet in an island
}  // namespace

bool PositionChecker::ClassifyAndNoWaterBlock(const CellGrid& grid) {
  const int stride = cols_ + 2;
  const std::size_t size = static_cast<std::size_t>(rows_ + 2) * static_cast<std::size_t>(stride);
  mark_.assign(size, 0);  // keeps its capacity: no allocation once grown
  if (queue_.size() < size) queue_.resize(size);
  clues_.clear();
  int water = 0, land = 0;
  bool empty = false, block = false;

  const Cell* cells = grid.data();
  std::uint8_t* mark = mark_.data();
  for (int r = 1; r <= rows_; ++r) {
    const Cell* row = cells + static_cast<std::ptrdiff_t>(r) * stride;
    const Cell* below = row + stride;
    std::uint8_t* row_mark = mark + static_cast<std::ptrdiff_t>(r) * stride;
    for (int c = 1; c <= cols_; ++c) {
      const Cell v = row[c];
      const bool is_water = v == Water;
      const bool is_land = v > 0 || v == Land;
      const bool is_open = !is_land && v != Border;
      row_mark[c] = static_cast<std::uint8_t>(is_open * kOpenForWater + is_land * kFreeLand);
      water += is_water;
      land += is_land;
      empty |= v == Empty;
      // Blocks reaching into the ring hold a ring cell, never Water.
      block |= is_water & (row[c + 1] == Water) & (below[c] == Water) & (below[c + 1] == Water);
      if (v > 0) clues_.push_back(r * stride + c);
    }
  }
  water_total_ = water;
  land_total_ = land;
  has_empty_ = empty;
  return !block;
}

bool PositionChecker::WaterConnected(const CellGrid& grid) {
  if (water_total_ == 0) return true;
  const Cell* cells = grid.data();
  std::uint8_t* mark = mark_.data();
  int* queue = queue_.data();
  const int stride = cols_ + 2;
  int seed = stride + 1;
  while (cells[seed] != Water) ++seed;  // the first Water cell in row-major order

  // Each cell enters the queue at most once; the write past the tail for a
  // cell not entered stays inside the buffer.
  int head = 0, tail = 0;
  mark[seed] = 0;
  queue[tail++] = seed;
  int water_reached = 0;
  while (head < tail) {
    const int i = queue[head++];
    water_reached += cells[i] == Water;
    const auto visit = [&](int n) {
      const int enter = mark[n] & kOpenForWater;
      queue[tail] = n;
      tail += enter;
      mark[n] = static_cast<std::uint8_t>(mark[n] & ~kOpenForWater);
    };
    visit(i - stride);
    visit(i + stride);
    visit(i - 1);
    visit(i + 1);
  }
  return water_reached == water_total_;
}

bool PositionChecker::IslandsConsistent(const CellGrid& grid, bool& islands_complete) {
  const Cell* cells = grid.data();
  std::uint8_t* mark = mark_.data();
  int* queue = queue_.data();
  const int stride = cols_ + 2;
  // Each clue's island is its whole group of connected land: a second clue
  // in it, or more cells than the number, breaks the rules. Land groups
  // without a clue break nothing; they only leave the position incomplete.
  int land_in_islands = 0;
  bool sizes_exact = true;
  for (const int start : clues_) {
    const Cell clue = cells[start];
    int head = 0, tail = 0;
    mark[start] = 0;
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
    land_in_islands += tail;
  }
  islands_complete = sizes_exact && land_in_islands == land_total_;
  return true;
}

bool PositionChecker::CheckPosition(int rows, int cols, const CellGrid& grid, std::uint8_t& Solved) {
  rows_ = rows;
  cols_ = cols;
  // The three rule checks only combine into one verdict, so the 2x2 test
  // rides along with the pass that marks the cells.
  if (!ClassifyAndNoWaterBlock(grid)) return false;
  if (!WaterConnected(grid)) return false;
  bool islands_complete = true;
  if (!IslandsConsistent(grid, islands_complete)) return false;
  Solved = islands_complete && !has_empty_ ? 1 : 0;
  return true;
}

}  // namespace vardeko
