/*
 * Runs single solver rules on boards of a few cells, written as rows of text, and compares the
 * return value and the board left behind with hand-worked results. A bench joins a model, a
 * recording host, a solver and the solver's scratch grids, so a rule can be called without the
 * deduction loop around it. The board has to be set before the scratch scope opens, because the
 * grids take their size from the model. The last test covers the guard: without matching grids the
 * rules throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/rules/solver.h"
#include "solver_test_support.h"

namespace vardeko {
namespace {

using testing::BoardRows;
using testing::RecordingHost;
using testing::SetBoard;
using Rows = std::vector<std::string>;

struct RuleBench {
  explicit RuleBench(const Rows& rows) : host(model), solver(model, host) {
    SetBoard(model, rows);
    scratch.emplace(solver, model.Rows, model.Cols);
  }
  bool FillUnreachable() { return solver.FillUnreachable(model.Rows, model.Cols); }
  bool ExtendSingleExit() { return solver.ExtendSingleExit(model.Rows, model.Cols); }
  bool CheckIslandGrowth() { return solver.CheckIslandGrowth(model.Rows, model.Cols); }

  // The order of these members matters: host and solver are built from model, and scratch,
  // destroyed first, ends while the solver it refers to still exists.
  BoardModel model;
  RecordingHost host;
  Solver solver;
  std::optional<Solver::ScratchScope> scratch;
};

// A result of true does not mean that the board changed: with every cell reachable the rule
// returns true and adds no water.
struct FillCase {
  const char* name;
  Rows board;
  bool result;
  Rows expected;
  bool water_added;
};

// In "4.L." over "....", the clue 4 misses three cells. Step one reaches row 1 column 2 and row 2
// column 1, step two row 2 column 2, step three row 2 column 3. Column 4 stays out of reach and
// becomes Water.
TEST(FillUnreachable, TurnsCellsNoIslandReachesIntoWater) {
  const FillCase cases[] = {
      {"no clue at all", {"...", "..."}, true, {"WWW", "WWW"}, true},
      {"a cell between two clues", {"3.3"}, true, {"3W3"}, true},
      {"a clue 1 reaches nothing; cells next to it open only to itself",
       {"1..", "..3"}, true, {"1W.", "W.3"}, true},
      {"no path enters clue-less Land, and the way round is too long",
       {"4.L.", "...."}, true, {"4.LW", "...W"}, true},
      {"an island larger than its clue stops the rule", {"1L.", "..."}, false, {"1L.", "..."}, false},
      {"every cell reachable", {"5..", "..."}, true, {"5..", "..."}, false},
  };
  for (const FillCase& test : cases) {
    RuleBench bench(test.board);
    EXPECT_EQ(bench.FillUnreachable(), test.result) << test.name;
    EXPECT_EQ(BoardRows(bench.model), test.expected) << test.name;
    // WaterAdded is a flag and not a count: the first case turns six cells into Water and still
    // expects 1.
    EXPECT_EQ(bench.solver.WaterAdded, test.water_added ? 1 : 0) << test.name;
  }
}

TEST(FillUnreachable, KeepsCellsNextToOneClueOpenOnlyWhileItsIslandMissesCells) {
  // The middle cell touches only the clue 2; once that island is complete
  // nothing may reach it any more.
  RuleBench growing({"2.W", "WWW"});
  EXPECT_TRUE(growing.FillUnreachable());
  EXPECT_EQ(BoardRows(growing.model), (Rows{"2.W", "WWW"}));

  RuleBench complete({"2L.", "WWW"});
  EXPECT_TRUE(complete.FillUnreachable());
  EXPECT_EQ(BoardRows(complete.model), (Rows{"2LW", "WWW"}));
}

struct ExtendCase {
  const char* name;
  Rows board;
  bool result;
  Rows expected;
};

// Each call adds at most one Land cell. In "2.W.2" both islands have one exit, yet only the one
// read first grows.
TEST(ExtendSingleExit, ExtendsTheFirstGroupWithExactlyOneExit) {
  const ExtendCase cases[] = {
      {"two islands with one exit each: the first clue wins", {"2.W.2"}, true, {"2LW.2"}},
      {"an island with one exit goes before clue-less Land", {"L.W3.", "WWWW."}, true, {"L.W3L", "WWWW."}},
      {"clue-less Land grows when no island has one exit", {"L.W3.", "WWW.."}, true, {"LLW3.", "WWW.."}},
      {"a shut-in island is passed over", {"2W2.."}, true, {"2W2L."}},
      {"complete islands and groups with two exits stay", {"1W3..", "WW..."}, false, {"1W3..", "WW..."}},
      {"a clue-less group without exit is passed over", {"LW2..", "WW..."}, false, {"LW2..", "WW..."}},
  };
  for (const ExtendCase& test : cases) {
    RuleBench bench(test.board);
    EXPECT_EQ(bench.ExtendSingleExit(), test.result) << test.name;
    EXPECT_EQ(BoardRows(bench.model), test.expected) << test.name;
  }
}

struct GrowthCase {
  const char* name;
  Rows board;
  bool result;
};

// An island fails when it still misses cells and touches no Empty cell. For "1L." the missing
// count is 1 - 1 - 1 = -1, so an oversized island is not reported here.
TEST(CheckIslandGrowth, FailsOnlyForAnIncompleteIslandShutIn) {
  const GrowthCase cases[] = {
      {"no clue", {"...", "..."}, true},
      {"an incomplete island with no exit", {"2W2.."}, false},
      {"an island larger than its clue passes", {"1L.", "..."}, true},
      {"a complete island shut in passes", {"2LW", "WWW"}, true},
      // The first clue claims the shared Land; the second then misses a
      // cell and has nowhere to go.
      {"Land joined to two clues belongs to the first", {"2L2", "WWW"}, false},
  };
  for (const GrowthCase& test : cases) {
    RuleBench bench(test.board);
    EXPECT_EQ(bench.CheckIslandGrowth(), test.result) << test.name;
    EXPECT_EQ(BoardRows(bench.model), test.board) << test.name << ": the Board is only read";
  }
}

TEST(SolverScratch, RulesRefuseToRunWithoutTheirGrids) {
  BoardModel model;
  RecordingHost host(model);
  Solver solver(model, host);
  EXPECT_THROW(solver.FillUnreachable(model.Rows, model.Cols), std::logic_error);
  EXPECT_THROW(solver.ProbeEmptyCells(model.Rows, model.Cols), std::logic_error);
  Solver::ScratchScope scratch(solver, model.Rows, model.Cols);
  // The grids serve exactly the size they were opened for; one more column is refused.
  EXPECT_THROW(solver.CheckIslandGrowth(model.Rows, model.Cols + 1), std::logic_error);
  // This scope alone is not enough for SaveBoard, which still throws while it is open.
  EXPECT_THROW(solver.SaveBoard(model.Rows, model.Cols), std::logic_error);
}

}  // namespace
}  // namespace vardeko
