#pragma once

// Random puzzles for the solution counters' tests, and the check that a
// reported solution is genuine.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/cell_grid.h"
#include "model/position_checker.h"

namespace vardeko::testing {

// A random land/water pattern whose land groups each get their size as a
// clue on a random cell of the group: such puzzles often have a solution
// (the pattern itself when its water is connected and pool-free), yet
// sometimes none or several. Now and then a clue is dropped or changed and
// a few cells become Border, to reach the other answers too.
inline CellGrid RandomPuzzle(std::mt19937& rng) {
  std::uniform_int_distribution<int> side(2, 5);
  const int rows = side(rng);
  const int cols = side(rng);
  std::uniform_real_distribution<double> unit(0, 1);
  const double land_share = 0.2 + 0.4 * unit(rng);
  const double border_share = unit(rng) < 0.25 ? 0.12 : 0.0;
  CellGrid pattern(rows, cols);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      pattern[r][c] = unit(rng) < border_share ? Border : unit(rng) < land_share ? Land : Water;

  CellGrid puzzle(rows, cols);
  CellGrid seen(rows, cols);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (pattern[r][c] == Border) puzzle[r][c] = Border;
      if (pattern[r][c] != Land || seen[r][c]) continue;
      std::vector<std::pair<int, int>> group{{r, c}};
      seen[r][c] = 1;
      for (std::size_t i = 0; i < group.size(); ++i) {
        const auto [gr, gc] = group[i];
        const int dr[4] = {-1, 1, 0, 0};
        const int dc[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
          const int nr = gr + dr[k];
          const int nc = gc + dc[k];
          if (nr < 1 || nr > rows || nc < 1 || nc > cols) continue;
          if (pattern[nr][nc] == Land && !seen[nr][nc]) {
            seen[nr][nc] = 1;
            group.push_back({nr, nc});
          }
        }
      }
      const double twist = unit(rng);
      if (twist < 0.08) continue;  // no clue for this group
      int clue = static_cast<int>(group.size());
      if (twist > 0.92) clue = std::max(1, clue + (unit(rng) < 0.5 ? -1 : 1));
      const auto [cr, cc] = group[std::uniform_int_distribution<std::size_t>(0, group.size() - 1)(rng)];
      puzzle[cr][cc] = clue;
    }
  }
  return puzzle;
}

// A few clues of random size on random cells and, sometimes, Border cells:
// mostly no solution or many, with islands that must reach far.
inline CellGrid SparsePuzzle(std::mt19937& rng) {
  std::uniform_int_distribution<int> side(2, 4);  // wide open boards: exhaustive counts grow fast
  const int rows = side(rng);
  const int cols = side(rng);
  CellGrid puzzle(rows, cols);
  std::uniform_int_distribution<int> row(1, rows);
  std::uniform_int_distribution<int> col(1, cols);
  std::uniform_int_distribution<int> clue(1, std::max(2, rows * cols / 3));
  const int clues = std::uniform_int_distribution<int>(0, 3)(rng);
  for (int k = 0; k < clues; ++k) puzzle[row(rng)][col(rng)] = clue(rng);
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) puzzle[row(rng)][col(rng)] = Border;
  return puzzle;
}

// Two to four clues on distinct cells of a small board, together most of
// it, and sometimes a Border cell: boards of little water, where the
// islands' perimeter budget bites.
inline CellGrid CrowdedPuzzle(std::mt19937& rng) {
  const int rows = std::uniform_int_distribution<int>(2, 4)(rng);
  const int cols = std::uniform_int_distribution<int>(2, 5)(rng);
  CellGrid puzzle(rows, cols);
  std::vector<std::pair<int, int>> cells;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) cells.push_back({r, c});
  std::shuffle(cells.begin(), cells.end(), rng);
  std::size_t next = 0;
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
    const auto [r, c] = cells[next++];
    puzzle[r][c] = Border;
  }
  const int clues = std::uniform_int_distribution<int>(2, 4)(rng);
  const int open = rows * cols - static_cast<int>(next);
  int land = open - std::uniform_int_distribution<int>(0, std::max(1, open / 3))(rng);
  for (int k = 0; k < clues && land > 0; ++k) {
    const int left = clues - k - 1;
    const int clue = left == 0 ? land : std::uniform_int_distribution<int>(1, std::max(1, land - left))(rng);
    const auto [r, c] = cells[next++];
    puzzle[r][c] = static_cast<Cell>(clue);
    land -= clue;
  }
  return puzzle;
}

// A board of sides min_side to max_side with min_clues to max_clues equal
// clues on random cells, whose islands take six tenths of it: the kind of
// board where the searches for few clues join.
inline CellGrid FewBigCluesPuzzle(std::mt19937& rng, int min_side, int max_side, int min_clues, int max_clues) {
  const int rows = std::uniform_int_distribution<int>(min_side, max_side)(rng);
  const int cols = std::uniform_int_distribution<int>(min_side, max_side)(rng);
  CellGrid puzzle(rows, cols);
  const int clues = std::uniform_int_distribution<int>(min_clues, max_clues)(rng);
  const int land = rows * cols * 6 / 10;
  for (int k = 0; k < clues; ++k)
    puzzle[std::uniform_int_distribution<int>(1, rows)(rng)][std::uniform_int_distribution<int>(1, cols)(rng)] =
        land / clues;
  return puzzle;
}

// A solver's solution must be a solved position over exactly the puzzle's
// clues and Border cells.
inline void ExpectValidSolution(const CellGrid& puzzle, const CellGrid& solution, const std::string& context) {
  ASSERT_EQ(solution.Rows(), puzzle.Rows()) << context;
  for (int r = 1; r <= puzzle.Rows(); ++r) {
    for (int c = 1; c <= puzzle.Cols(); ++c) {
      const Cell given = puzzle[r][c];
      const Cell found = solution[r][c];
      if (given > 0 || given == Border) EXPECT_EQ(found, given) << context;
      else EXPECT_TRUE(found == Land || found == Water) << context;
    }
  }
  PositionChecker checker;
  std::uint8_t solved = 0;
  EXPECT_TRUE(checker.CheckPosition(solution.Rows(), solution.Cols(), solution, solved) && solved) << context;
}

}  // namespace vardeko::testing
