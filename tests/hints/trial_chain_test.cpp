// Trial steps: the shortest chain of all the cells a trial can decide,
// holding only the links its break needs, said in plain words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/hints/hint.h"
#include "solver/hints/step_finder.h"
#include "tests/hints/hint_fixture.h"

namespace vardeko::hints {
namespace {

using exact::kLand;
using exact::kUnknown;
using exact::kWater;
using testing::HintPosition;

// The position where the levels without trials stop on a puzzle.
HintPosition StuckPosition(const std::vector<std::string>& puzzle) {
  HintPosition position(puzzle);
  HintOptions plain;
  plain.max_level = kLastPlainLevel;
  const Explanation explanation = Explain(position.grid, position.grid.Rows(), position.grid.Cols(), plain);
  for (const HintStep& step : explanation.steps)
    position.states[position.At(step.cell.row, step.cell.col)] = step.land ? kLand : kWater;
  return position;
}

TEST(TrialChain, TheShortestChainIsChosenOverALongerEarlierOne) {
  HintPosition position = StuckPosition({".....", ".....", "6....", "..2..", "1...3"});
  StepFinder finder(position.puzzle);
  const Finding found = finder.Find(position.states, kTopLevel);
  ASSERT_EQ(found.kind, Finding::Step);
  EXPECT_EQ(found.step.rule, Rule::Trial);
  // In row-major order the first cell a trial decides is row 1, column 2,
  // through a chain of 9 links; row 3, column 5 needs 4.
  EXPECT_EQ(found.step.cell, position.At(3, 5)) << found.step.sentence;
  EXPECT_EQ(found.step.state, kLand);
  EXPECT_EQ(found.step.chain.size(), 4u) << found.step.sentence;
}

}  // namespace
}  // namespace vardeko::hints
