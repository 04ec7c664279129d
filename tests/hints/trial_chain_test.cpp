// Trial steps: the shortest chain of all the cells a trial can decide,
// holding only the links its break needs, said in plain words.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "solver/hints/hint.h"
#include "solver/hints/ladder.h"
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
  // through a chain of 9 links; row 3, column 5 needs 3.
  EXPECT_EQ(found.step.cell, position.At(3, 5)) << found.step.sentence;
  EXPECT_EQ(found.step.state, kLand);
  EXPECT_EQ(found.step.chain.size(), 3u) << found.step.sentence;
}

// Puzzles whose explanations take trials: small enough for a picture.
const std::vector<std::vector<std::string>> kTrialPuzzles = {
    {".....", ".....", "6....", "..2..", "1...3"},
    {"..6..", ".....", "..3.5", ".....", "....."},
    {"..5..", ".....", "..3.6", ".....", "....."},
    // One of its trials needs the island shapes.
    {".......", ".6....2", ".....3.", ".......", ".......", "....5.4", "1......"},
    {"...5....", "......1.", ".9...4..", "........", "........", "....1...", "3.5.....", "......4."},
};

std::vector<HintStep> TrialSteps(const std::vector<std::string>& puzzle, int threads = 0) {
  const CellGrid grid = testing::GridFromPicture(puzzle);
  HintOptions options;
  options.threads = threads;
  std::vector<HintStep> trials;
  for (const HintStep& step : Explain(grid, grid.Rows(), grid.Cols(), options).steps)
    if (IsTrial(step.rule)) trials.push_back(step);
  return trials;
}

// Whether the chain without its link `left_out`, each link re-derived by
// any rule of the chain's levels from the assumption, still ends in a break.
bool BreaksWithout(const HintPosition& start, const HintStep& trial, std::size_t left_out) {
  exact::States states = start.states;
  states[start.At(trial.cell.row, trial.cell.col)] = trial.land ? kWater : kLand;
  // A trial of the plain rules follows its chain by the levels up to the
  // clues' total; one over island shapes by every level without trials.
  const int chain_level = trial.rule == Rule::Trial ? LevelOf(Rule::LandCount) : kLastPlainLevel;
  PositionFacts facts(start.puzzle);
  const auto broken = [&] {
    facts.Reset(states);
    Finding found;
    for (int level = LevelOf(kFirstRule); level <= chain_level && found.kind == Finding::Nothing; ++level)
      FindBrokenAtLevel(facts, static_cast<Rule>(level), found);
    return found.kind == Finding::Broken;
  };
  for (std::size_t k = 0; k < trial.chain.size(); ++k) {
    if (k == left_out) continue;
    if (broken()) return true;
    const HintStep& link = trial.chain[k];
    const int cell = start.At(link.cell.row, link.cell.col);
    facts.FocusOn({cell});
    bool derived = false;
    for (int level = LevelOf(kFirstRule); level <= chain_level && !derived; ++level) {
      Finding found;
      derived = FindAtLevel(facts, static_cast<Rule>(level), found) && found.kind == Finding::Step &&
                found.step.cell == cell && (found.step.state == kLand) == link.land;
    }
    if (!derived) return false;
    facts.ClearFocus();
    states[cell] = link.land ? kLand : kWater;
  }
  return broken();
}

TEST(TrialChain, EveryLinkIsNeededByTheBreak) {
  for (const std::vector<std::string>& puzzle : kTrialPuzzles) {
    HintPosition position(puzzle);
    const CellGrid grid = position.grid;
    std::size_t links = 0;
    for (const HintStep& step : Explain(grid, grid.Rows(), grid.Cols()).steps) {
      if (IsTrial(step.rule)) {
        for (std::size_t k = 0; k < step.chain.size(); ++k)
          EXPECT_FALSE(BreaksWithout(position, step, k)) << puzzle[0] << ": link " << k << " of " << step.sentence;
        links += step.chain.size();
      }
      position.states[position.At(step.cell.row, step.cell.col)] = step.land ? kLand : kWater;
    }
    EXPECT_GT(links, 0u) << puzzle[0];
  }
}

// Each rule's reason as a link of a chain says it, after the assumption.
TEST(TrialChain, EachRuleSaysItsReasonAsALink) {
  struct Case {
    Rule rule;
    std::vector<std::string> position;
    const char* supposed;
  };
  const Case cases[] = {
      {Rule::CompleteIsland, {"4..", "...", "1.."}, "the island of the 1 in row 3, column 1 would be complete"},
      {Rule::TwoIslands, {"2..", "...", "2.."},
       "it would touch the islands of the 2 in row 1, column 1 and the 2 in row 3, column 1"},
      {Rule::NoPool, {"~~.", "~.2", "..."}, "water there would make rows 1 and 2, columns 1 and 2 a 2x2 pool"},
      {Rule::TooBig, {".~~", "2~1", ".~~", "o.6", "..."},
       "land there would grow the island of the 2 in row 2, column 1 to 3 cells"},
      {Rule::Unreachable, {".2.", "...", "..."}, "no island could reach it"},
      {Rule::IslandExit, {"4..", "~..", "1~~"},
       "the island of the 4 in row 1, column 1 would need 3 more cells and could only grow there"},
      {Rule::WaterExit, {"~..", "1~3", "~.."}, "the water in row 1, column 1 could only flow out there"},
      {Rule::IslandBottleneck, {"~~.", "1~3", "~~."},
       "the island of the 3 in row 2, column 3 could not grow to 3 cells without it"},
      {Rule::WaterSplit, {"3..", "..~", ".~1"}, "land there would cut the water in two"},
      {Rule::CutOff, {"..~~", "o.~1", ".4~~"}, "water there could never join the rest of the water"},
      {Rule::WaterRoom, {"~..", "3oo"}, "the water would need all 3 cells it could still reach"},
      {Rule::LandCount, {"3.", ".~"}, "the clues add up to 3 cells of land, and only that many would be left for it"},
      {Rule::LandCount, {"2o", ".."}, "the islands would already hold all 2 cells of land the clues add up to"},
      {Rule::IslandCovers, {"3..", ".~~", ".~1"},
       "every way to complete the island of the 3 in row 1, column 1 would cover it"},
      {Rule::IslandTouches, {"~..2", "....", ".3.."},
       "every way to complete the island of the 2 in row 1, column 4 would touch it"},
      {Rule::NoIslandFits, {"~..2", "..~.", ".3.."}, "no island could be completed through it"},
  };
  for (const Case& test : cases) {
    HintPosition position(test.position);
    PositionFacts facts(position.puzzle);
    facts.Reset(position.states);
    Finding found;
    ASSERT_TRUE(FindAtLevel(facts, test.rule, found)) << RuleName(test.rule);
    ASSERT_EQ(found.kind, Finding::Step) << RuleName(test.rule);
    EXPECT_EQ(found.step.supposed_why, test.supposed) << RuleName(test.rule);
  }
}

// The player reads the chain: each link in plain words, never a rule's name.
TEST(TrialChain, ATrialSaysEveryLinkInPlainWords) {
  std::size_t links = 0;
  for (const std::vector<std::string>& puzzle : kTrialPuzzles) {
    for (const HintStep& trial : TrialSteps(puzzle)) {
      for (int level = LevelOf(kFirstRule); level <= kTopLevel; ++level) {
        const std::string name(RuleName(static_cast<Rule>(level)));
        if (name.find('-') == std::string::npos) continue;  // "trial" is an ordinary word
        EXPECT_EQ(trial.sentence.find(name), std::string::npos) << trial.sentence;
      }
      EXPECT_EQ(trial.sentence.find('('), std::string::npos) << trial.sentence;
      for (const HintStep& link : trial.chain) {
        const std::string cell = "Row " + std::to_string(link.cell.row) + ", column " + std::to_string(link.cell.col) +
                                 " would be " + (link.land ? "land: " : "water: ");
        EXPECT_EQ(link.sentence.rfind(cell, 0), 0u) << link.sentence;
        EXPECT_NE(trial.sentence.find(", since "), std::string::npos) << trial.sentence;
        ++links;
      }
    }
  }
  EXPECT_GT(links, 0u);
}

// The rounds share their work among threads; the steps do not change.
TEST(TrialChain, TheStepsAreTheSameOnOneThreadOrSeveral) {
  const std::vector<std::string>& puzzle = kTrialPuzzles.back();
  const std::vector<HintStep> one = TrialSteps(puzzle, 1);
  const std::vector<HintStep> several = TrialSteps(puzzle, 4);
  ASSERT_FALSE(one.empty());
  ASSERT_EQ(one.size(), several.size());
  for (std::size_t k = 0; k < one.size(); ++k) {
    EXPECT_EQ(one[k].cell, several[k].cell);
    EXPECT_EQ(one[k].sentence, several[k].sentence);
  }
}

// The known solution spares the assumptions it agrees with, and the
// island-shape trials the checks the plain trials already made; the
// steps do not change.
TEST(TrialChain, TheStepsAreTheSameWithTheSolutionKnown) {
  bool shape_trials = false;
  int compared = 0;
  for (const std::vector<std::string>& puzzle : kTrialPuzzles) {
    const CellGrid grid = testing::GridFromPicture(puzzle);
    const SolutionCount count = CountSolutions(grid, grid.Rows(), grid.Cols(), {});
    if (count.kind != SolutionKind::One) continue;  // no solution to know
    ++compared;
    HintOptions with_solution;
    with_solution.solution = &count.first;
    const Explanation plain = Explain(grid, grid.Rows(), grid.Cols());
    const Explanation known = Explain(grid, grid.Rows(), grid.Cols(), with_solution);
    EXPECT_EQ(plain.solved, known.solved) << puzzle[0];
    ASSERT_EQ(plain.steps.size(), known.steps.size()) << puzzle[0];
    for (std::size_t k = 0; k < plain.steps.size(); ++k) {
      EXPECT_EQ(plain.steps[k].cell, known.steps[k].cell) << puzzle[0];
      EXPECT_EQ(plain.steps[k].sentence, known.steps[k].sentence) << puzzle[0];
      shape_trials = shape_trials || plain.steps[k].rule == Rule::ShapeTrial;
    }
  }
  EXPECT_GE(compared, 2);
  EXPECT_TRUE(shape_trials);
}

TEST(TrialChain, ASolutionOfAnotherSizeIsRefused) {
  const CellGrid grid = testing::GridFromPicture(kTrialPuzzles.front());
  const CellGrid other(grid.Rows() + 1, grid.Cols());
  HintOptions options;
  options.solution = &other;
  EXPECT_THROW(Explain(grid, grid.Rows(), grid.Cols(), options), std::invalid_argument);
}

}  // namespace
}  // namespace vardeko::hints
