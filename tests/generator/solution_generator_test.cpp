/*
 * Generates solutions on boards from 1x7 to 30x30 and checks each with BoardModel, then checks
 * that its clues stay within the island limit and that the puzzle made from it keeps just the
 * clues.
 */
#include "solver/generator/solution_generator.h"

#include <gtest/gtest.h>

#include "model/board_model.h"

namespace vardeko {
namespace {

// Every generated position must be a complete, correct solution with the
// island sizes kept within the limit.
TEST(SolutionGenerator, MakesCompleteCorrectPositions) {
  struct Shape { int rows, cols, max_island; };
  const Shape shapes[] = {{2, 2, 9}, {1, 7, 3}, {5, 5, 9}, {7, 10, 4}, {15, 15, 12}, {30, 30, 20}};
  std::mt19937 rng(12345);
  BoardModel model;
  for (const Shape& shape : shapes) {
    int made = 0;
    // Generation may give nothing, so up to 200 attempts are made to get 20 solutions; a shape
    // fails below only when none came out.
    for (int attempt = 0; attempt < 200 && made < 20; ++attempt) {
      GeneratorOptions options;
      options.max_island = shape.max_island;
      const auto solution = GenerateSolution(shape.rows, shape.cols, rng, options);
      if (!solution) continue;
      ++made;
      // One model serves every round, so a 1 left by the last solution would hide a failure here.
      model.Solved = 0;
      EXPECT_TRUE(model.CheckPosition(shape.rows, shape.cols, *solution));
      EXPECT_EQ(model.Solved, 1) << shape.rows << "x" << shape.cols;
      for (int r = 1; r <= shape.rows; ++r)
        for (int c = 1; c <= shape.cols; ++c) EXPECT_LE((*solution)[r][c], shape.max_island);
      const CellGrid puzzle = PuzzleOf(*solution);
      for (int r = 1; r <= shape.rows; ++r)
        for (int c = 1; c <= shape.cols; ++c)
          EXPECT_EQ(puzzle[r][c], IsClue((*solution)[r][c]) ? (*solution)[r][c] : Empty);
    }
    EXPECT_GT(made, 0) << shape.rows << "x" << shape.cols;
  }
}

}  // namespace
}  // namespace vardeko

