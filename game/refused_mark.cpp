// Why a mark was refused, said in the words the hints use, so a refusal
// is never taken for a missed click.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "solver/hints/cell_names.h"

namespace vardeko::game {

namespace {

std::string ClueName(const CellGrid& board, int cell) {
  const int stride = board.Stride();
  return "the " + std::to_string(board.data()[cell]) + " in " + hints::CellName(cell / stride, cell % stride);
}

bool WaterBlockAt(const CellGrid& board, int row, int col) {
  for (int r = row - 1; r <= row; ++r)
    for (int c = col - 1; c <= col; ++c)
      if (board[r][c] == Water && board[r + 1][c] == Water && board[r][c + 1] == Water &&
          board[r + 1][c + 1] == Water)
        return true;
  return false;
}

}  // namespace

std::string Game::WhyRefused(int row, int col) {
  BoardModel& model = state_.Model;
  const CellGrid& board = model.Board;
  const Cell mark = board[row][col];
  if (mark == Water && WaterBlockAt(board, row, col))
    return "Refused: " + hints::CellName(row, col) + " would close a 2 x 2 pool of water.";
  if (mark == Land) {
    std::vector<int> clues;
    const std::vector<int>& island = IslandCells(row, col);
    for (const int cell : island)
      if (IsClue(board.data()[cell])) clues.push_back(cell);
    std::sort(clues.begin(), clues.end());  // named in reading order
    if (clues.size() >= 2)
      return "Refused: the island of " + ClueName(board, clues[0]) + " would join the island of " +
             ClueName(board, clues[1]) + ".";
    if (clues.size() == 1 && static_cast<int>(island.size()) > board.data()[clues[0]])
      return "Refused: the island of " + ClueName(board, clues[0]) + " would have " + std::to_string(island.size()) +
             " cells.";
  }
  // Without the mark the position may break a rule already.
  model.Board[row][col] = Empty;
  std::uint8_t solved = 0;
  const bool passed_before = PositionChecker().CheckPosition(model.Rows, model.Cols, model.Board, solved);
  model.Board[row][col] = mark;
  if (!passed_before) return "Refused: the board already breaks a rule; undo or clear the mark that broke it.";
  return "Refused: " + hints::CellName(row, col) + " would cut the water in two.";
}

}  // namespace vardeko::game
