/*
 * Exercises how a BoardModel sizes, blanks and copies its six grids. The helpers reach the grids
 * through AllGrids, fill them with values that name their grid and cell, or expect Empty
 * everywhere, the ring around the playing cells included. Size changes follow one order: free the
 * grids, set Rows and Cols, allocate again, then compare against the new size.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/board_model.h"

namespace vardeko {
namespace {

// The pointers lead into the caller's model, so they are good only while it lives. Their order
// also decides which seed a grid gets in WholeGridCopies: Board 1 through HighlightGrid 6.
std::array<CellGrid*, 6> AllGrids(BoardModel& model) {
  return {&model.Board, &model.PuzzleGrid, &model.SolutionGrid,
          &model.CopyGrid, &model.StatusGrid, &model.HighlightGrid};
}

void ExpectAllZero(BoardModel& model) {
  for (CellGrid* grid : AllGrids(model)) {
    ASSERT_EQ(grid->Rows(), model.Rows);
    ASSERT_EQ(grid->Cols(), model.Cols);
    for (int r = 0; r <= model.Rows + 1; ++r)
      for (int c = 0; c <= model.Cols + 1; ++c) ASSERT_EQ((*grid)[r][c], Empty) << r << "," << c;
  }
}

// Distinct values in every playing cell, so a copy that misses one shows.
void FillPlayingCells(CellGrid& grid, int seed) {
  // Seed 2 at row 3, column 5 gives 2305. Values stay distinct while columns are below 100 and
  // rows below 10. The ring keeps what it held.
  for (int r = 1; r <= grid.Rows(); ++r)
    for (int c = 1; c <= grid.Cols(); ++c) grid[r][c] = seed * 1000 + r * 100 + c;
}

TEST(BoardModel, StartsAsABlankFourByFour) {
  BoardModel model;
  EXPECT_EQ(model.Rows, 4);
  EXPECT_EQ(model.Cols, 4);
  EXPECT_EQ(model.Solved, 0);
  ExpectAllZero(model);
}

TEST(BoardModel, ReallocationBlanksEveryGridRingIncluded) {
  BoardModel model;
  for (CellGrid* grid : AllGrids(model)) FillPlayingCells(*grid, 1);
  model.FreeGrids();
  model.Rows = 2;
  model.Cols = 99;
  model.AllocateGrids();
  ExpectAllZero(model);  // 4 x 101 cells in each of the six

  // The transposed shape has as many cells, 101 x 4 instead of 4 x 101, so a mix-up of rows and
  // columns cannot hide behind a matching total.
  model.FreeGrids();
  model.Rows = 99;
  model.Cols = 2;
  model.AllocateGrids();
  ExpectAllZero(model);
  model.FreeGrids();
  model.Rows = 4;
  model.Cols = 4;
  model.AllocateGrids();
  ExpectAllZero(model);
}

TEST(BoardModel, WholeGridCopies) {
  struct Copy {
    const char* name;
    void (BoardModel::*operation)();
    CellGrid BoardModel::*from;
    CellGrid BoardModel::*to;
  };
  const Copy copies[] = {
      {"RestorePuzzle", &BoardModel::RestorePuzzle, &BoardModel::PuzzleGrid, &BoardModel::Board},
      {"StorePuzzle", &BoardModel::StorePuzzle, &BoardModel::Board, &BoardModel::PuzzleGrid},
      {"LoadSolution", &BoardModel::LoadSolution, &BoardModel::SolutionGrid, &BoardModel::Board},
      {"StoreSolution", &BoardModel::StoreSolution, &BoardModel::Board, &BoardModel::SolutionGrid},
      {"CopyBoard", &BoardModel::CopyBoard, &BoardModel::Board, &BoardModel::CopyGrid},
      {"PasteBoard", &BoardModel::PasteBoard, &BoardModel::CopyGrid, &BoardModel::Board},
  };
  for (const Copy& copy : copies) {
    BoardModel model;
    model.Rows = 3;
    model.Cols = 5;
    model.AllocateGrids();
    // Seeds 1 to 6 make equal positions differ between grids: cell (2,3) is 1203 in Board and 6203
    // in HighlightGrid, so a copy from the wrong source fails.
    int seed = 1;
    for (CellGrid* grid : AllGrids(model)) FillPlayingCells(*grid, seed++);
    BoardModel before = model;
    (model.*copy.operation)();
    EXPECT_EQ(model.*copy.to, before.*copy.from) << copy.name;
    // Every other grid, the source included, is untouched.
    for (CellGrid BoardModel::*grid : {&BoardModel::Board, &BoardModel::PuzzleGrid, &BoardModel::SolutionGrid,
                                       &BoardModel::CopyGrid, &BoardModel::StatusGrid, &BoardModel::HighlightGrid})
      if (grid != copy.to) {
        EXPECT_EQ(model.*grid, before.*grid) << copy.name;
      }
  }
}

TEST(BoardModel, PasteBeforeAnyCopyGivesABlankBoardAndRestartResetsTheBookmark) {
  BoardModel model;
  model.PuzzleGrid[1][1] = 3;
  model.PuzzleGrid[2][2] = Border;
  model.RestorePuzzle();
  model.Board[1][2] = Land;
  model.Board[4][4] = Water;

  model.PasteBoard();
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(model.Board[r][c], Empty);

  // Restart: the puzzle comes back, marks go, and the bookmark follows it.
  model.Board[3][3] = Water;
  // This bookmark holds the Water at (3,3). RestorePuzzle does not touch CopyGrid, so the second
  // CopyBoard has to replace it; otherwise the last paste would bring that Water back.
  model.CopyBoard();
  model.RestorePuzzle();
  model.CopyBoard();
  model.Board[1][2] = Land;
  model.PasteBoard();
  EXPECT_EQ(model.Board, model.PuzzleGrid);
}

}  // namespace
}  // namespace vardeko
