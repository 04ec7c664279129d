// The rules one by one, each on a small position where it is the easiest
// step, and the positions the rules see as broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/hints/finders.h"
#include "solver/hints/step_finder.h"
#include "tests/hints/hint_fixture.h"

namespace vardeko::hints {
namespace {

using exact::kLand;
using exact::kWater;
using testing::GridFromPicture;
using testing::HintPosition;

// One rule with a position on which it must be the first to give a step, and the cell and value it
// decides. Row and col count from 1.
struct LadderCase {
  Rule rule;
  std::vector<std::string> position;
  int row;
  int col;
  bool land;
  std::vector<std::string> solution;  // the puzzle's only solution
  const char* sentence;               // the whole sentence, when checked
};

const LadderCase kLadderCases[] = {
    {Rule::CompleteIsland, {"4..", "...", "1.."}, 2, 1, false, {"4oo", "~~o", "1~~"},
     "Row 2, column 1 is water: the island of the 1 in row 3, column 1 is complete."},
    {Rule::TwoIslands, {"2..", "...", "2.."}, 2, 1, false, {"2o~", "~~~", "2o~"},
     "Row 2, column 1 is water: it touches the islands of the 2 in row 1, column 1 and the 2 in row 3, column 1."},
    {Rule::NoPool, {"~~.", "~.2", "..."}, 2, 2, true, {"~~~", "~o2", "~~~"},
     "Row 2, column 2 is land: water there would close a 2x2 pool."},
    {Rule::TooBig, {".~~", "2~1", ".~~", "o.6", "..."}, 3, 1, false, {"o~~", "2~1", "~~~", "oo6", "ooo"},
     "Row 3, column 1 is water: land there would grow the island of the 2 in row 2, column 1 to 3 cells."},
    {Rule::Unreachable, {".2.", "...", "..."}, 2, 1, false, {"~2~", "~o~", "~~~"},
     "Row 2, column 1 is water: no island can reach it."},
    {Rule::IslandExit, {"4..", "~..", "1~~"}, 1, 2, true, {"4oo", "~~o", "1~~"},
     "Row 1, column 2 is land: the island of the 4 in row 1, column 1 needs 3 more cells and can only grow here."},
    {Rule::WaterExit, {"~..", "1~3", "~.."}, 1, 2, false, {"~~o", "1~3", "~~o"},
     "Row 1, column 2 is water: the water in row 1, column 1 can only flow out here."},
    {Rule::IslandBottleneck, {"~~.", "1~3", "~~."}, 1, 3, true, {"~~o", "1~3", "~~o"},
     "Row 1, column 3 is land: the island of the 3 in row 2, column 3 cannot grow to 3 cells without it."},
    {Rule::WaterSplit, {"3..", "..~", ".~1"}, 2, 2, false, {"3o~", "o~~", "~~1"},
     "Row 2, column 2 is water: land there would cut the water in two."},
    {Rule::CutOff, {"..~~", "o.~1", ".4~~"}, 3, 1, true, {"~~~~", "oo~1", "o4~~"},
     "Row 3, column 1 is land: water there could never join the rest of the water."},
    {Rule::IslandCovers, {"3..", ".~~", ".~1"}, 1, 2, true, {"3o~", "o~~", "~~1"},
     "Row 1, column 2 is land: every way to complete the island of the 3 in row 1, column 1 covers it."},
    {Rule::IslandTouches, {"~..2", "....", ".3.."}, 2, 3, false, {"~~~2", "~o~o", "o3~~"},
     "Row 2, column 3 is water: every way to complete the island of the 2 in row 1, column 4 touches it."},
    {Rule::NoIslandFits, {"~..2", "..~.", ".3.."}, 1, 2, false, {"~~~2", "~o~o", "o3~~"},
     "Row 1, column 2 is water: no island can be completed through it."},
    {Rule::Trial, {"~~.2", "..~.", ".3.~"}, 3, 3, false, {"~~~2", "~o~o", "o3~~"}, nullptr},
    {Rule::ShapeTrial,
     {"...5o~~1", "....~~1~", ".9...4~~", ".....oo~", "....~~.~", ".~.~1~.~", "3~5.~.o.", "......4."},
     2, 3, false,
     {"ooo5o~~1", "~~~~~~1~", "o9oo~4~~", "oooo~oo~", "~~o~~~o~", "o~~~1~~~", "3~5o~~oo", "o~ooo~4o"},
     nullptr},
};

// Find runs with all levels allowed, so a case passes only if no other rule answers before the
// named one. A change to the order of the rules can therefore fail a case whose own rule still
// works.
TEST(RuleLadder, EachRuleIsTheEasiestStepOfItsPosition) {
  for (const LadderCase& test : kLadderCases) {
    const std::string name(RuleName(test.rule));
    HintPosition position(test.position);
    StepFinder finder(position.puzzle);
    const Finding found = finder.Find(position.states, kTopLevel);
    ASSERT_EQ(found.kind, Finding::Step) << name;
    EXPECT_EQ(found.step.rule, test.rule) << name << ": " << found.step.sentence;
    EXPECT_EQ(found.step.cell, position.At(test.row, test.col)) << name << ": " << found.step.sentence;
    EXPECT_EQ(found.step.state, test.land ? kLand : kWater) << name;
    // Sound: the solution agrees.
    const CellGrid solution = GridFromPicture(test.solution);
    EXPECT_EQ(IsLand(solution[test.row][test.col]), test.land) << name;
    // The trial cases carry no sentence, as theirs depends on the chain found.
    if (test.sentence) {
      EXPECT_EQ(found.step.sentence, test.sentence) << name;
    }
  }
}

TEST(RuleLadder, LevelsAboveTheLimitAreNotTried) {
  // The second entry from the end is the Trial case; an entry added after it would shift this
  // index to another rule.
  const LadderCase& trial = kLadderCases[std::size(kLadderCases) - 2];
  HintPosition position(trial.position);
  StepFinder finder(position.puzzle);
  // With the plain rules only, the finder must report Nothing, neither a step nor a break.
  EXPECT_EQ(finder.Find(position.states, kLastPlainLevel).kind, Finding::Nothing);
  EXPECT_EQ(finder.Find(position.states, LevelOf(Rule::Trial)).kind, Finding::Step);
}

TEST(RuleLadder, ATrialShowsItsChainAndWhatBreaks) {
  HintPosition position({"~~.2", "..~.", ".3.~"});
  StepFinder finder(position.puzzle);
  const Finding found = finder.Find(position.states, kTopLevel);
  ASSERT_EQ(found.kind, Finding::Step);
  const Deduction& step = found.step;
  ASSERT_FALSE(step.chain.empty());
  EXPECT_FALSE(step.broken_sentence.empty());
  EXPECT_EQ(step.sentence.rfind("Row 3, column 3 is water: if it were land, ", 0), 0u) << step.sentence;
  EXPECT_NE(step.sentence.find("; and then " + step.broken_sentence + "."), std::string::npos) << step.sentence;
  // The chain starts from the assumption: replaying its links on the
  // position with the other value must end in what it says breaks.
  exact::States states = position.states;
  states[step.cell] = kLand;
  for (const Deduction& link : step.chain) {
    ASSERT_EQ(states[link.cell], exact::kUnknown) << link.sentence;
    EXPECT_LT(LevelOf(link.rule), LevelOf(Rule::Trial)) << link.sentence;
    states[link.cell] = link.state;
  }
  PositionFacts facts(position.puzzle);
  facts.Reset(states);
  Finding broken;
  const bool breaks = FindBrokenLand(facts, broken) || FindBrokenPool(facts, broken) ||
                      FindBrokenReach(facts, broken) || FindShutInWater(facts, broken) ||
                      FindBrokenWater(facts, broken) || FindBrokenLandCount(facts, broken);
  ASSERT_TRUE(breaks);
  EXPECT_EQ(broken.step.broken_sentence, step.broken_sentence);
  EXPECT_EQ(step.broken_cells, broken.step.reasons);
}

// The finders are called directly, so no other rule can answer first.
TEST(RuleLadder, TheTotalAndTheWatersRoomDecideWhatIsLeft) {
  struct Case {
    std::vector<std::string> position;
    bool (*finder)(PositionFacts&, Finding&);
    int row;
    int col;
    bool land;
  };
  // In the second case the 3 needs two more cells and just two are open, so both are land. In the
  // third, the 3 fills half of the six cells, so the water needs the other three, and (1,1) can
  // only get them through (1,2).
  const Case cases[] = {
      {{"2o", ".."}, FindLandCount, 2, 1, false},  // all the land is placed
      {{"3.", ".~"}, FindLandCount, 1, 2, true},   // every open cell is needed as land
      {{"~..", "3oo"}, FindWaterRoom, 1, 2, false},
  };
  for (const Case& test : cases) {
    HintPosition position(test.position);
    PositionFacts facts(position.puzzle);
    facts.Reset(position.states);
    Finding found;
    ASSERT_TRUE(test.finder(facts, found)) << test.position[0];
    ASSERT_EQ(found.kind, Finding::Step);
    EXPECT_EQ(found.step.cell, position.At(test.row, test.col)) << found.step.sentence;
    EXPECT_EQ(found.step.state, test.land ? kLand : kWater) << found.step.sentence;
  }
}

// Broken positions with nothing left to decide before the break.
TEST(RuleLadder, BrokenPositionsSayWhatBreaks) {
  struct Case {
    std::vector<std::string> position;
    const char* sentence;
  };
  // The 3 has water on both open sides, so it stays at one cell. In the last case (1,1) has only
  // the two 1s as neighbours, so its water cannot join the rest.
  const Case cases[] = {
      {{"1o1"}, "the 1 in row 1, column 1 and the 1 in row 1, column 3 are in one island"},
      {{"2oo", "~~~"}, "the island of the 2 in row 1, column 1 has more than 2 cells"},
      {{"~~~", "~~1"}, "rows 1 and 2, columns 1 and 2 are a 2x2 pool of water"},
      {{"3~.", "~~."}, "the island of the 3 in row 1, column 1 cannot grow to 3 cells"},
      {{"~1~", "1~~"}, "the water in row 1, column 1 is shut in"},
  };
  for (const Case& test : cases) {
    HintPosition position(test.position);
    StepFinder finder(position.puzzle);
    const Finding found = finder.Find(position.states, kTopLevel);
    EXPECT_EQ(found.kind, Finding::Broken) << test.position[0];
    // The text is a clause without a capital or full stop, the form in which a trial puts its
    // break after "and then".
    EXPECT_EQ(found.step.sentence, test.sentence);
  }
}

}  // namespace
}  // namespace vardeko::hints
