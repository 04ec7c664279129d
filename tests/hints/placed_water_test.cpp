#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "solver/exact/water_cuts.h"
#include "solver/hints/hint.h"
#include "solver/hints/placed_water.h"
#include "tests/hints/hint_fixture.h"

namespace vardeko::hints {
namespace {

using testing::HintPosition;
using namespace exact;

bool WholeBoardSays(const ExactPuzzle& puzzle, States states, const std::vector<int>& land,
                    const std::vector<int>& water) {
  for (const int cell : land)
    if (states[cell] == kUnknown) states[cell] = kLand;
  for (const int cell : water) states[cell] = kWater;
  WaterCuts cuts;
  std::vector<Assignment> found;
  return cuts.Run(puzzle, states, found);
}

// Random blobs of new land with water around part of them, on positions
// along real explanations: the answer must be the whole board's.
TEST(PlacedWater, JudgesAsTheWholeBoardDoes) {
  const std::vector<std::vector<std::string>> puzzles = {
      {"..........", "...9....7.", ".1....2...", "5.........", "...3....5.", "..........", "...8......",
       "........6.", ".4..1.....", "1........."},
      {".......", ".6....2", ".....3.", ".......", ".......", "....5.4", "1......"},
  };
  std::mt19937 random(11);
  int split = 0;
  int joined = 0;
  for (const std::vector<std::string>& picture : puzzles) {
    HintPosition position(picture);
    const std::vector<HintStep> steps = Explain(position.grid, position.grid.Rows(), position.grid.Cols()).steps;
    PlacedWater placed;
    for (std::size_t k = 0; k <= steps.size(); k += 3) {
      placed.Reset(position.puzzle, position.states);
      std::vector<int> open;
      for (const int cell : position.puzzle.playing)
        if (position.states[cell] == kUnknown) open.push_back(cell);
      for (int trial = 0; trial < 40 && !open.empty(); ++trial) {
        // A blob grown from a random open cell, and water on some open cells beside it.
        std::vector<int> land{open[random() % open.size()]};
        const int size = 1 + static_cast<int>(random() % 6);
        for (int grow = 0; grow < 30 && static_cast<int>(land.size()) < size; ++grow) {
          const int from = land[random() % land.size()];
          const int steps4[4] = {-position.puzzle.stride, position.puzzle.stride, -1, 1};
          const int to = from + steps4[random() % 4];
          if (position.states[to] != kUnknown || std::find(land.begin(), land.end(), to) != land.end()) continue;
          land.push_back(to);
        }
        std::vector<int> water;
        for (const int cell : open)
          if (std::find(land.begin(), land.end(), cell) == land.end() && random() % 8 == 0) water.push_back(cell);
        const PlacedWater::Answer answer = placed.Judge(land, water);
        if (answer == PlacedWater::Unsure) continue;
        const bool whole = WholeBoardSays(position.puzzle, position.states, land, water);
        EXPECT_EQ(answer == PlacedWater::Joined, whole) << picture[1] << " step " << k << " trial " << trial;
        ++(whole ? joined : split);
      }
      for (std::size_t s = k; s < std::min(k + 3, steps.size()); ++s)
        position.states[position.At(steps[s].cell.row, steps[s].cell.col)] = steps[s].land ? kLand : kWater;
    }
  }
  EXPECT_GT(split, 10);
  EXPECT_GT(joined, 10);
}

}  // namespace
}  // namespace vardeko::hints
