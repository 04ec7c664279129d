#include "model/position_checker.h"

namespace vardeko {

namespace {
constexpr std::uint8_t kOpen = 0;
constexpr std::uint8_t kRing = 1;
constexpr std::uint8_t kWaterReached = 2;
constexpr std::uint8_t kLandTaken = 3;
}  // namespace

void PositionChecker::PrepareScratch(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  const int stride = cols + 2;
  const std::size_t size = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(stride);
  mark_.assign(size, kOpen);
  for (int c = 0; c < stride; ++c) {
    mark_[c] = kRing;
    mark_[static_cast<std::size_t>(rows + 1) * stride + c] = kRing;
  }
  for (int r = 1; r <= rows; ++r) {
    mark_[static_cast<std::size_t>(r) * stride] = kRing;
    mark_[static_cast<std::size_t>(r) * stride + cols + 1] = kRing;
  }
  if (stack_.capacity() < size) stack_.reserve(size);
  stack_.clear();
}

bool PositionChecker::NoWaterBlock(const CellGrid& grid) const {
  for (int r = 1; r <= rows_; ++r) {
    const Cell* row = grid[r];
    const Cell* below = grid[r + 1];
    for (int c = 1; c <= cols_; ++c) {
      if (row[c] == Water && below[c] == Water && row[c + 1] == Water && below[c + 1] == Water)
        return false;
    }
  }
  return true;
}

bool PositionChecker::WaterConnected(const CellGrid& grid) {
  const Cell* cells = grid.data();
  const int stride = cols_ + 2;
  int seed = -1;
  int water_total = 0;
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) {
      const int i = r * stride + c;
      if (cells[i] == Water) {
        if (seed < 0) seed = i;
        ++water_total;
      }
    }
  }
  if (seed < 0) return true;

  // Every cell but Border and land is open (Water, Empty, and any code no
  // position should hold); the ring is never entered.
  int water_reached = 0;
  stack_.clear();
  mark_[seed] = kWaterReached;
  stack_.push_back(seed);
  const int steps[4] = {-stride, stride, -1, 1};
  while (!stack_.empty()) {
    const int i = stack_.back();
    stack_.pop_back();
    if (cells[i] == Water) ++water_reached;
    for (int step : steps) {
      const int n = i + step;
      if (mark_[n] != kOpen) continue;
      const Cell v = cells[n];
      if (v == Border || IsLand(v)) continue;
      mark_[n] = kWaterReached;
      stack_.push_back(n);
    }
  }
  return water_reached == water_total;
}

bool PositionChecker::IslandsConsistent(const CellGrid& grid, bool& complete) {
  const Cell* cells = grid.data();
  const int stride = cols_ + 2;
  const int steps[4] = {-stride, stride, -1, 1};
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) {
      const int start = r * stride + c;
      const Cell v = cells[start];
      if (v == Empty) complete = false;
      if (!IsLand(v) || mark_[start] != kOpen) continue;

      // One group of orthogonally connected land: at most one clue, and no
      // more cells than that clue's number.
      int size = 0;
      int clues = 0;
      Cell clue = 0;
      stack_.clear();
      mark_[start] = kLandTaken;
      stack_.push_back(start);
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        ++size;
        if (IsClue(cells[i])) {
          if (++clues > 1) return false;
          clue = cells[i];
        }
        if (clues == 1 && size > clue) return false;
        for (int step : steps) {
          const int n = i + step;
          if (mark_[n] != kOpen || !IsLand(cells[n])) continue;
          mark_[n] = kLandTaken;
          stack_.push_back(n);
        }
      }
      if (clues == 0 || size != clue) complete = false;
    }
  }
  return true;
}

bool PositionChecker::CheckPosition(int rows, int cols, const CellGrid& grid, std::uint8_t& Solved) {
  PrepareScratch(rows, cols);
  if (!NoWaterBlock(grid)) return false;
  if (!WaterConnected(grid)) return false;
  bool complete = true;
  if (!IslandsConsistent(grid, complete)) return false;
  Solved = complete ? 1 : 0;
  return true;
}

}  // namespace vardeko
