/*
 * Judges a position by flooding marks through a scratch grid, with HasNeighbour as the single
 * adjacency test. CheckPosition runs the water rules, then the island rule, and asks about
 * completeness only when these pass. ComputeIslandStatus floods in the status grid itself. Both
 * grow islands clue by clue in row-major order, and the neighbour lookups need the ring of extra
 * cells around the board.
 */
#pragma once

// The rule checks and the island status map exactly as first described:
// private copies, scratch grids, and floods by repeated whole-board sweeps
// in row-major order until a sweep changes nothing. Slow on purpose and
// kept literal, so the fast versions can be compared against it.

#include <cstdint>

#include "model/cell_grid.h"

namespace vardeko::reference {

namespace detail {

// Diagonals do not count. The ring lets this run on edge cells without bounds checks.
inline bool HasNeighbour(const CellGrid& marks, int r, int c, Cell mark) {
  return marks[r - 1][c] == mark || marks[r + 1][c] == mark || marks[r][c - 1] == mark ||
         marks[r][c + 1] == mark;
}

// Each block is tested from its top-left cell. In the last row or column the other cells come from
// the ring, which must therefore hold no Water.
inline bool NoWaterBlock(int rows, int cols, const CellGrid& copy) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (copy[r][c] == Water && copy[r + 1][c] == Water && copy[r][c + 1] == Water &&
          copy[r + 1][c + 1] == Water)
        return false;
  return true;
}

// Empty cells count as open because they may still become water, so the position fails only when
// no such path can join two Water cells. Without any Water there is nothing to join and the answer
// is true.
inline bool WaterConnected(int rows, int cols, const CellGrid& copy, CellGrid& scratch) {
  constexpr Cell kOpen = 0, kBlocked = 1, kReached = 2;
  int seed_r = 0, seed_c = 0;
  for (int r = 1; r <= rows && seed_r == 0; ++r)
    for (int c = 1; c <= cols; ++c)
      if (copy[r][c] == Water) {
        seed_r = r;
        seed_c = c;
        break;
      }
  if (seed_r == 0) return true;

  // Ring cells may be marked open here, but the sweeps below visit only playing cells, so the ring
  // is never reached and offers no way around a wall.
  for (int r = 0; r <= rows + 1; ++r)
    for (int c = 0; c <= cols + 1; ++c) {
      const Cell v = copy[r][c];
      scratch[r][c] = (v == Border || v == Land || v > 0) ? kBlocked : kOpen;
    }
  scratch[seed_r][seed_c] = kReached;

  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        if (scratch[r][c] == kOpen && HasNeighbour(scratch, r, c, kReached)) {
          scratch[r][c] = kReached;
          changed = true;
        }
  }
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (copy[r][c] == Water && scratch[r][c] != kReached) return false;
  return true;
}

// Clues stay in the scratch grid as their positive size, so these marks must be zero or below.
constexpr Cell kNotLand = 0, kFreeLand = -1, kTaken = -2;

inline void FillIslandScratch(int rows, int cols, const CellGrid& copy, CellGrid& scratch) {
  for (int r = 0; r <= rows + 1; ++r)
    for (int c = 0; c <= cols + 1; ++c) {
      const Cell v = copy[r][c];
      scratch[r][c] = v == Land ? kFreeLand : (v > 0 ? v : kNotLand);
    }
}

// An island that is still too small passes; one that is too large or touches a second clue fails.
// For clue 2 with three cells in a row, remaining goes 1, 0, -1 and the check returns false. Marks
// of earlier islands can stay kTaken: their floods ended with no free land or clue beside them.
inline bool IslandsConsistent(int rows, int cols, const CellGrid& copy, CellGrid& scratch) {
  FillIslandScratch(rows, cols, copy, scratch);
  for (int r0 = 1; r0 <= rows; ++r0)
    for (int c0 = 1; c0 <= cols; ++c0) {
      const Cell n = scratch[r0][c0];
      if (n < 1) continue;
      scratch[r0][c0] = kTaken;
      long long remaining = static_cast<long long>(n) - 1;
      bool changed = true;
      while (changed) {
        changed = false;
        for (int r = 1; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c) {
            if (!HasNeighbour(scratch, r, c, kTaken)) continue;
            if (scratch[r][c] > 0) return false;
            if (scratch[r][c] == kFreeLand) {
              scratch[r][c] = kTaken;
              changed = true;
              if (--remaining < 0) return false;
            }
          }
      }
    }
  return true;
}

inline bool PositionComplete(int rows, int cols, const CellGrid& copy, CellGrid& scratch) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (copy[r][c] == Empty) return false;
  // IslandsConsistent has turned clues and land into kTaken, so the scratch grid must be rebuilt
  // before islands are counted again.
  FillIslandScratch(rows, cols, copy, scratch);
  for (int r0 = 1; r0 <= rows; ++r0)
    for (int c0 = 1; c0 <= cols; ++c0) {
      const Cell n = scratch[r0][c0];
      if (n < 1) continue;
      scratch[r0][c0] = kTaken;
      long long remaining = static_cast<long long>(n) - 1;
      bool changed = true;
      while (changed) {
        changed = false;
        for (int r = 1; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c)
            if (scratch[r][c] == kFreeLand && HasNeighbour(scratch, r, c, kTaken)) {
              scratch[r][c] = kTaken;
              --remaining;
              changed = true;
            }
      }
      if (remaining != 0) return false;
    }
  // Land that belongs to no clue is caught here: in "1~o" the clue has remaining 0, yet the last
  // cell is still kFreeLand.
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (scratch[r][c] == kFreeLand) return false;
  return true;
}

}  // namespace detail

// Solved is written only when the rules pass; a failing position leaves the caller's value as it
// was.
inline bool CheckPosition(int rows, int cols, const CellGrid& grid, std::uint8_t& Solved) {
  CellGrid copy(rows, cols);
  copy.CopyFrom(grid);
  CellGrid scratch(rows, cols);
  bool result = detail::NoWaterBlock(rows, cols, copy) && detail::WaterConnected(rows, cols, copy, scratch) &&
                detail::IslandsConsistent(rows, cols, copy, scratch);
  if (result) Solved = detail::PositionComplete(rows, cols, copy, scratch) ? 1 : 0;
  return result;
}

// The ring of status is read but not written, so it must not hold kGrowing on entry.
inline void ComputeIslandStatus(int rows, int cols, const CellGrid& board, CellGrid& status) {
  constexpr Cell kUnclaimed = -2, kGrowing = -5;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const Cell v = board[r][c];
      status[r][c] = v > 0 ? v : (v == Land ? kUnclaimed : -1);
    }
  for (int r0 = 1; r0 <= rows; ++r0)
    for (int c0 = 1; c0 <= cols; ++c0) {
      const Cell n = status[r0][c0];
      if (n < 1) continue;
      status[r0][c0] = kGrowing;
      long long remaining = static_cast<long long>(n) - 1;
      bool changed = true;
      while (changed) {
        changed = false;
        for (int r = 1; r <= rows; ++r)
          for (int c = 1; c <= cols; ++c)
            if (status[r][c] == kUnclaimed && detail::HasNeighbour(status, r, c, kGrowing)) {
              status[r][c] = kGrowing;
              --remaining;
              changed = true;
            }
      }
      // Each island gets its verdict before the next clue starts. Left as kGrowing, a finished
      // island would be overwritten by the next verdict: in "2o" over "#2" the complete first
      // island would turn to -100 with the second.
      const Cell verdict = remaining == 0 ? -50 : -100;
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
          if (status[r][c] == kGrowing) status[r][c] = verdict;
    }
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (status[r][c] == kUnclaimed) status[r][c] = -100;
}

}  // namespace vardeko::reference
