#pragma once

// Small positions written as pictures, one string a row, one character a
// cell, so a test shows its board at a glance:
//   .  Empty      ~  Water      o  Land      #  Border      1-9  Clue
// Clues above 9 are set on the grid directly after parsing.

#include <stdexcept>
#include <string>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko::testing {

inline Cell PictureCell(char ch) {
  switch (ch) {
    case '.': return Empty;
    case '~': return Water;
    case 'o': return Land;
    case '#': return Border;
  }
  if (ch >= '1' && ch <= '9') return ch - '0';
  throw std::invalid_argument(std::string("unknown picture character '") + ch + "'");
}

inline CellGrid GridFromPicture(const std::vector<std::string>& rows) {
  CellGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
  for (int r = 1; r <= grid.Rows(); ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r - 1)];
    if (static_cast<int>(row.size()) != grid.Cols()) throw std::invalid_argument("ragged picture");
    for (int c = 1; c <= grid.Cols(); ++c) grid[r][c] = PictureCell(row[static_cast<std::size_t>(c - 1)]);
  }
  return grid;
}

// The playing cells of a grid as text, one row a line, for failure output.
inline std::string GridText(const CellGrid& grid) {
  std::string text;
  for (int r = 1; r <= grid.Rows(); ++r) {
    for (int c = 1; c <= grid.Cols(); ++c) {
      if (c > 1) text += ' ';
      text += std::to_string(grid[r][c]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace vardeko::testing
