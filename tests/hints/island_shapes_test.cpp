#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "solver/hints/hint.h"
#include "solver/hints/island_shapes.h"
#include "tests/hints/hint_fixture.h"

namespace vardeko::hints {
namespace {

using testing::HintPosition;
using exact::kLand;
using exact::kWater;

// The positions along a puzzle's explanation, from its clues to the end.
std::vector<exact::States> PositionsAlong(const HintPosition& start) {
  std::vector<exact::States> positions{start.states};
  for (const HintStep& step : Explain(start.grid, start.grid.Rows(), start.grid.Cols()).steps) {
    positions.push_back(positions.back());
    positions.back()[start.At(step.cell.row, step.cell.col)] = step.land ? kLand : kWater;
  }
  return positions;
}

struct Outcome {
  bool ok;
  IslandShapes::Failure failure;
  int failed_at;
  std::vector<IslandShapes::Found> found;
};

Outcome RunOn(IslandShapes& shapes, const exact::ExactPuzzle& puzzle, const exact::States& states) {
  exact::LandComponents land;
  if (!land.Build(puzzle, states)) return {false, IslandShapes::Failure::None, -1, {}};
  const bool ok = shapes.Run(puzzle, states, land);
  return {ok, shapes.FailureKind(), shapes.FailedAt(), shapes.Findings()};
}

// With its water checks spent, a listing remembers each island's shapes
// for the next position; whatever order the positions come in, it must
// conclude what a fresh listing concludes.
TEST(IslandShapes, ARememberedListingConcludesWhatAFreshOneDoes) {
  const std::vector<std::vector<std::string>> puzzles = {
      {"..........", "...9....7.", ".1....2...", "5.........", "...3....5.", "..........", "...8......",
       "........6.", ".4..1.....", "1........."},
      {".......", ".6....2", ".....3.", ".......", ".......", "....5.4", "1......"},
  };
  IslandShapes::Limits spent;
  spent.water_checks = -1;  // spent before the first island
  IslandShapes::Limits spent_and_small = spent;
  spent_and_small.steps_per_island = 60;  // many islands left open
  std::size_t compared = 0;
  for (const IslandShapes::Limits& limits : {spent, spent_and_small}) {
    for (const std::vector<std::string>& picture : puzzles) {
      const HintPosition start(picture);
      std::vector<exact::States> positions = PositionsAlong(start);
      std::mt19937 shuffle(7);
      std::vector<exact::States> jumbled = positions;
      std::shuffle(jumbled.begin(), jumbled.end(), shuffle);
      positions.insert(positions.end(), jumbled.begin(), jumbled.end());
      IslandShapes kept(limits);
      for (const exact::States& states : positions) {
        IslandShapes fresh(limits);
        const Outcome a = RunOn(kept, start.puzzle, states);
        const Outcome b = RunOn(fresh, start.puzzle, states);
        ASSERT_EQ(a.ok, b.ok) << picture[1];
        EXPECT_EQ(a.failure, b.failure) << picture[1];
        EXPECT_EQ(a.failed_at, b.failed_at) << picture[1];
        ASSERT_EQ(a.found.size(), b.found.size()) << picture[1];
        for (std::size_t k = 0; k < a.found.size(); ++k) {
          EXPECT_EQ(a.found[k].cell, b.found[k].cell);
          EXPECT_EQ(a.found[k].state, b.found[k].state);
          EXPECT_EQ(a.found[k].rule, b.found[k].rule);
        }
        compared += b.found.size();
      }
    }
  }
  EXPECT_GT(compared, 0u);
}

}  // namespace
}  // namespace vardeko::hints
