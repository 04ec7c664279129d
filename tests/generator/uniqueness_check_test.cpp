/*
 * Checks the search for a second solution at three depths. RivalProbe is run directly and its
 * rivals are rebuilt and verified; ProvedUnique is asked for a proof with rules, trials and
 * search; StaysUniqueNear is asked about the surroundings of one cell. All of them work on the
 * three pictures below, which differ in how much reasoning a proof takes.
 */
#include "solver/generator/uniqueness_check.h"

#include <gtest/gtest.h>

#include <random>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/full_check.h"
#include "solver/generator/rival_probe.h"
#include "solver/generator/solution_generator.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;

// The 5 in the fourth row can take either end of its foot.
const std::vector<std::string> kTwoSolutions = {
    "o5~~~",
    "ooo~1",
    "~~~~~",
    "~5~o~",
    "~ooo~",
};

// Unique, but the rules alone stall: a trial is needed.
const std::vector<std::string> kNeedsTrial = {
    "~~~1~",
    "~o~~~",
    "~oo~1",
    "~o~~~",
    "~5~2o",
};

// Unique and the rules alone solve it.
const std::vector<std::string> kRulesSolve = {
    "1~2o~",
    "~~~~~",
    "3o~1~",
    "o~~~~",
    "~~1~1",
};

// For example, turning (4,3) to land and (5,2) to water keeps the 5 at five cells and breaks no
// rule, so that pair of cells describes a rival.
TEST(RivalProbe, ShowsAGenuineRivalWhereTheSolutionIsNotAlone) {
  const CellGrid solution = GridFromPicture(kTwoSolutions);
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), 5, 5);
  const exact::States states = SolutionStates(puzzle, solution);
  std::mt19937 rng(3);
  RivalProbe probe(puzzle, states);
  const ProbeOutcome outcome = probe.Run(rng);
  ASSERT_FALSE(outcome.Unique());
  ASSERT_FALSE(outcome.rivals.empty());
  // Each rival is the solution with its differing cells turned.
  for (const std::vector<int>& differences : outcome.rivals) {
    EXPECT_FALSE(differences.empty());
    exact::States rival = states;
    // A rival lists only the cells that differ, as indices into the solver's states, so flipping
    // them in a copy gives the full rival.
    for (int cell : differences) rival[cell] = rival[cell] == exact::kLand ? exact::kWater : exact::kLand;
    EXPECT_TRUE(exact::IsSolution(puzzle, rival));
  }
}

TEST(UniquenessCheck, ProvesWithTheReasoningItIsAllowed) {
  struct Case {
    const char* name;
    std::vector<std::string> solution;
    bool rules, trials, search;
  };
  // False means not proved, not that a second solution exists: kNeedsTrial is unique, yet the
  // rules alone must answer false for it.
  const Case cases[] = {
      {"two solutions", kTwoSolutions, false, false, false},
      {"needs a trial", kNeedsTrial, false, true, true},
      {"the rules solve it", kRulesSolve, true, true, true},
  };
  for (const Case& test : cases) {
    const CellGrid solution = GridFromPicture(test.solution);
    std::mt19937 rng(5);
    EXPECT_EQ(ProvedUnique(solution, Reasoning::Rules, rng), test.rules) << test.name;
    EXPECT_EQ(ProvedUnique(solution, Reasoning::Trials, rng), test.trials) << test.name;
    EXPECT_EQ(ProvedUnique(solution, Reasoning::Search, rng), test.search) << test.name;
  }
}

TEST(UniquenessCheck, NearAChangeFindsTheRivalThere) {
  std::mt19937 rng(7);
  const CellGrid two = GridFromPicture(kTwoSolutions);
  // (5,4) belongs to the island of the 5 that can take another shape, so a rival lies right at
  // this cell.
  EXPECT_FALSE(StaysUniqueNear(two, {two.Index(5, 4)}, Reasoning::Trials, rng));
  const CellGrid one = GridFromPicture(kNeedsTrial);
  EXPECT_TRUE(StaysUniqueNear(one, {one.Index(5, 2)}, Reasoning::Trials, rng));
}

}  // namespace
}  // namespace vardeko
