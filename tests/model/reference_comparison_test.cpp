// The fast rule checks and status map against the literal sweep versions,
// on many random positions of many shapes. One checker and one mapper
// serve every position, so scratch left over from a larger or smaller
// board would show up here too.

#include <gtest/gtest.h>

#include "model/board_model.h"
#include "tests/model/grid_picture.h"
#include "tests/model/random_positions.h"
#include "tests/model/reference_rules.h"

namespace vardeko {
namespace {

using testing::GridText;
using testing::RandomPosition;
using testing::Rng;

constexpr int kPositions = 40000;

TEST(ReferenceComparison, CheckPositionAndSolvedMatchOnRandomPositions) {
  Rng rng(20261221);
  PositionChecker checker;
  int failed = 0, passed_open = 0, solved = 0;
  for (int i = 0; i < kPositions; ++i) {
    const CellGrid grid = RandomPosition(rng);
    const CellGrid before = grid;
    // A failing check must leave Solved as it was, whichever value that is.
    const std::uint8_t start = static_cast<std::uint8_t>(i % 2);
    std::uint8_t expected_solved = start, actual_solved = start;
    const bool expected = reference::CheckPosition(grid.Rows(), grid.Cols(), grid, expected_solved);
    const bool actual = checker.CheckPosition(grid.Rows(), grid.Cols(), grid, actual_solved);
    ASSERT_EQ(actual, expected) << "position " << i << ":\n" << GridText(grid);
    ASSERT_EQ(actual_solved, expected_solved) << "position " << i << ":\n" << GridText(grid);
    ASSERT_EQ(grid, before) << "the checked grid was changed";
    if (!expected) ++failed;
    else if (expected_solved) ++solved;
    else ++passed_open;
  }
  // The mix must exercise every outcome, or the comparison proves little.
  EXPECT_GT(failed, kPositions / 10);
  EXPECT_GT(passed_open, kPositions / 10);
  EXPECT_GT(solved, kPositions / 20);
}

TEST(ReferenceComparison, IslandStatusMatchesOnRandomPositions) {
  Rng rng(7);
  IslandStatusMapper mapper;
  int complete = 0, incomplete = 0;
  for (int i = 0; i < kPositions; ++i) {
    const CellGrid board = RandomPosition(rng);
    CellGrid expected(board.Rows(), board.Cols());
    reference::ComputeIslandStatus(board.Rows(), board.Cols(), board, expected);
    // Stale values in the playing cells must all be overwritten.
    CellGrid actual(board.Rows(), board.Cols());
    for (int r = 1; r <= board.Rows(); ++r)
      for (int c = 1; c <= board.Cols(); ++c) actual[r][c] = -5 + (r * c) % 7;
    mapper.ComputeIslandStatus(board.Rows(), board.Cols(), board, actual);
    ASSERT_EQ(actual, expected) << "position " << i << ":\n"
                                << GridText(board) << "expected:\n"
                                << GridText(expected) << "actual:\n"
                                << GridText(actual);
    for (int r = 1; r <= board.Rows(); ++r)
      for (int c = 1; c <= board.Cols(); ++c) {
        complete += expected[r][c] == IslandComplete;
        incomplete += expected[r][c] == IslandIncomplete;
      }
  }
  EXPECT_GT(complete, kPositions);
  EXPECT_GT(incomplete, kPositions);
}

}  // namespace
}  // namespace vardeko
