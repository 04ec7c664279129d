#include <gtest/gtest.h>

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
using Messages = std::vector<std::string>;

struct CommandRun {
  Rows board;
  Messages messages;
  std::size_t draws = 0;
  std::uint8_t solved = 0;
};

CommandRun SolveByDeduction(const Rows& rows) {
  BoardModel model;
  SetBoard(model, rows);
  model.Solved = 1;
  RecordingHost host(model);
  Solver solver(model, host);
  solver.SolveByDeduction(model.Rows, model.Cols);
  EXPECT_FALSE(solver.WorkGrid.IsAllocated());
  EXPECT_FALSE(solver.ReachGrid.IsAllocated());
  return {BoardRows(model), host.messages, host.draws.size(), model.Solved};
}

struct LoopCase {
  const char* name;
  Rows board;
  Rows expected;
  bool no_solution;
};

TEST(SolveByDeduction, WorkedExamples) {
  const LoopCase cases[] = {
      {"a complete, correct position", {"1W", "WW"}, {"1W", "WW"}, false},
      {"a complete, wrong position", {"1L", "WW"}, {"1L", "WW"}, true},
      {"no clue: all Water, a 2x2 pool", {"...", "..."}, {"WWW", "WWW"}, true},
      {"two clues 1 side by side", {"11", ".."}, {"11", "LL"}, true},
      {"nothing to deduce", {"....", ".5..", "....", "...."}, {"....", ".5..", "....", "...."}, false},
      {"solved by trials alone",
       {".2..", "..3.", "....", "...."},
       {"L2WW", "WW3W", "WLLW", "WWWW"},
       false},
      // Has a solution, but no path of the island leads through the Land
      // cell, so the loop walls it off and then fails.
      {"clue-less Land misleads the reach rule",
       {"...", "..W", ".L.", "..5"},
       {"WWW", "LWW", "LLL", "LL5"},
       true},
  };
  for (const LoopCase& test : cases) {
    const CommandRun run = SolveByDeduction(test.board);
    EXPECT_EQ(run.board, test.expected) << test.name;
    EXPECT_EQ(run.messages, test.no_solution ? Messages{"Решения НЕТ"} : Messages{}) << test.name;
    EXPECT_EQ(run.solved, 0) << test.name;
  }
}

TEST(SolveByDeduction, WithoutEmptyCellsRunsOneCycleOfThreeRepaints) {
  EXPECT_EQ(SolveByDeduction({"1W", "WW"}).draws, 3u);
  EXPECT_EQ(SolveByDeduction({"1L", "WW"}).draws, 3u);
}

TEST(RunDeductionLoop, RepaintsAfterEveryStepOfEveryCycle) {
  // The clue 2 in the corner grows by its single exit; each cycle repaints
  // after probing, after the reach rule and after the extension.
  BoardModel model;
  SetBoard(model, {"2.W", "WWW"});
  std::vector<Rows> shown;
  struct Snapshots : SolverHost {
    BoardModel& model;
    std::vector<Rows>& shown;
    Snapshots(BoardModel& m, std::vector<Rows>& s) : model(m), shown(s) {}
    void DrawBoard() override { shown.push_back(BoardRows(model)); }
    void ShowMessage(const std::string&) override {}
  } host(model, shown);
  Solver solver(model, host);
  Solver::ScratchScope scratch(solver, model.Rows, model.Cols);
  EXPECT_TRUE(solver.RunDeductionLoop(model.Rows, model.Cols));
  // The probing decides the cell at once (Water shuts the island in).
  EXPECT_EQ(shown, (std::vector<Rows>{{"2LW", "WWW"}, {"2LW", "WWW"}, {"2LW", "WWW"}}));
}

TEST(ProbeEmptyCells, DecidesEachCellWhoseOtherValueContradictsInRowMajorOrder) {
  BoardModel model;
  // (1,2): Land joins two clues. (2,1): Water shuts the first clue in.
  // (2,2): Land makes the first island too large. (2,3): Water shuts the
  // second clue in. Each decision counts for the trials after it.
  SetBoard(model, {"2.2", "..."});
  RecordingHost host(model);
  Solver solver(model, host);
  Solver::ScratchScope scratch(solver, model.Rows, model.Cols);
  solver.ProbeEmptyCells(model.Rows, model.Cols);
  EXPECT_EQ(BoardRows(model), (Rows{"2W2", "LWL"}));
  EXPECT_TRUE(host.draws.empty()) << "probing alone does not repaint";
}

}  // namespace
}  // namespace vardeko
