#pragma once

#include <cstdint>
#include <vector>

namespace vardeko {

// One cell of a position. Clues are 1..99; the other codes are below.
using Cell = std::int32_t;

inline constexpr Cell Empty = 0;    // undecided
inline constexpr Cell Water = -1;
inline constexpr Cell Land = -2;    // land without a number
inline constexpr Cell Border = -3;  // outside the playing area

inline constexpr Cell MaxClue = 99;

inline constexpr bool IsClue(Cell c) { return c > 0; }
inline constexpr bool IsLand(Cell c) { return c > 0 || c == Land; }

// A (rows+2) x (cols+2) grid indexed [row][col]. The playing cells are
// rows 1..rows and columns 1..cols; the ring around them lets every
// neighbour read go without a bounds test. Storage is one contiguous block,
// so whole-grid copies are one memcpy and floods can walk flat indices.
class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int rows, int cols, Cell fill = Empty);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Row stride of the flat storage: cols + 2.
  int Stride() const { return cols_ + 2; }
  bool IsAllocated() const { return !cells_.empty(); }

  Cell* operator[](int row) { return cells_.data() + static_cast<std::size_t>(row) * Stride(); }
  const Cell* operator[](int row) const {
    return cells_.data() + static_cast<std::size_t>(row) * Stride();
  }

  Cell* data() { return cells_.data(); }
  const Cell* data() const { return cells_.data(); }
  std::size_t size() const { return cells_.size(); }

  int Index(int row, int col) const { return row * Stride() + col; }

  void Fill(Cell value);
  // Copies every cell, ring included, from a grid of the same shape.
  void CopyFrom(const CellGrid& other);

  bool operator==(const CellGrid& other) const = default;

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace vardeko
