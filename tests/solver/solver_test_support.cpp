/*
 * Converts boards to and from text for solver tests and reduces a grid to one number, so that
 * repaints can be compared. A test fills a model through SetBoard, lets the solver draw through a
 * RecordingHost bound to that model, then checks BoardRows or the recorded draws. The host keeps a
 * reference, so the model must outlive it.
 */
#include "solver_test_support.h"

#include <stdexcept>

namespace vardeko::testing {

std::uint64_t Fingerprint(const CellGrid& grid) {
  // FNV-1a over every cell, ring included.
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // The cast keeps a negative code from sign-extending into the upper 32 bits of the hash.
    hash ^= static_cast<std::uint32_t>(grid.data()[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

void RecordingHost::DrawBoard() { draws.push_back(Fingerprint(model_.Board)); }

namespace {

Cell CellOf(char symbol) {
  switch (symbol) {
    case '.': return Empty;
    case 'W': return Water;
    case 'L': return Land;
    case 'B': return Border;
    default: break;
  }
  if (symbol >= '1' && symbol <= '9') return symbol - '0';
  if (symbol >= 'a' && symbol <= 'z') return symbol - 'a' + 10;
  throw std::invalid_argument(std::string("unknown cell symbol ") + symbol);
}

}  // namespace

// Inverse of CellOf for the codes it can produce: 12 gives "c", and 'c' reads back as 12. Other
// codes give "?", which CellOf rejects.
std::string CellText(Cell cell) {
  switch (cell) {
    case Empty: return ".";
    case Water: return "W";
    case Land: return "L";
    case Border: return "B";
    default: break;
  }
  if (cell >= 1 && cell <= 9) return std::string(1, static_cast<char>('0' + cell));
  if (cell >= 10 && cell <= 35) return std::string(1, static_cast<char>('a' + cell - 10));
  return "?";
}

void SetBoard(BoardModel& model, const std::vector<std::string>& rows) {
  model.Rows = static_cast<int>(rows.size());
  // The first row sets the width; an empty list throws here, after Rows has become 0.
  model.Cols = static_cast<int>(rows.at(0).size());
  model.AllocateGrids();
  for (int r = 1; r <= model.Rows; ++r) {
    for (int c = 1; c <= model.Cols; ++c) {
      // A row shorter than the first throws; extra symbols in a longer one are ignored.
      const Cell cell = CellOf(rows[r - 1].at(c - 1));
      model.Board[r][c] = cell;
      // Water and Land are marks of the player, so they go to Board alone.
      if (IsClue(cell) || cell == Border) model.PuzzleGrid[r][c] = cell;
    }
  }
}

std::vector<std::string> BoardRows(const BoardModel& model) {
  std::vector<std::string> rows;
  for (int r = 1; r <= model.Rows; ++r) {
    std::string row;
    for (int c = 1; c <= model.Cols; ++c) row += CellText(model.Board[r][c]);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vardeko::testing
