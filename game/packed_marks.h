#pragma once

#include <cstdint>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko::game {

// The marks of a board, two bits a cell, in the grid's flat order: what a
// whole-board step keeps in place of a twelve-byte record per cell, so a
// restart or a shown solution on 99 x 99 costs 2.5 KB, not 120 KB.
class PackedMarks {
 public:
  // A cell that is not a mark (a clue, Border) and that the step leaves as
  // it is.
  static constexpr std::uint8_t Kept = 3;

  static bool IsMark(Cell cell) { return cell == Empty || cell == Water || cell == Land; }

  PackedMarks() = default;
  explicit PackedMarks(std::size_t cells) : bytes_((cells + 3) / 4, 0) {}

  void Set(std::size_t index, std::uint8_t code) {
    std::uint8_t& byte = bytes_[index / 4];
    const int shift = static_cast<int>(index % 4) * 2;
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (code << shift));
  }
  std::uint8_t Code(std::size_t index) const { return (bytes_[index / 4] >> (index % 4 * 2)) & 3; }

  static std::uint8_t CodeOf(Cell mark) { return mark == Empty ? 0 : mark == Water ? 1 : 2; }
  static Cell MarkOf(std::uint8_t code) { return code == 0 ? Empty : code == 1 ? Water : Land; }

  std::size_t MemoryBytes() const { return bytes_.capacity(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vardeko::game
