/*
 * Runs the hypothesis command on whole small boards and checks the final board, the messages and
 * that the solver's grids are released afterwards. The second test first runs the deduction loop
 * alone to show which cells it leaves open. It then lets a second solver continue on the same
 * model, with a host that notes one cell at every repaint, so the order in which hypotheses are
 * tried becomes visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// no_solution tells whether the message is expected, not whether the puzzle can be solved: the
// four corners case ends in a contradiction and stays silent.
struct HypothesisCase {
  const char* name;
  Rows board;
  Rows expected;
  bool no_solution;
};

TEST(SolveByHypothesis, WorkedExamples) {
  const HypothesisCase cases[] = {
      {"two hypotheses finish what the loop leaves open",
       {"....", "....", "....", "3.4."},
       {"WWWW", "LWLW", "LWLW", "3W4L"},
       false},
      {"two clues 1 side by side", {"11", ".."}, {"11", "LL"}, true},
      // The failed run shuts an island in, so no message.
      {"clues 2 in the four corners", {"2.2", "...", "2.2"}, {"2W2", "LLL", "2L2"}, false},
      {"both hypotheses hold everywhere and agree on nothing",
       {"....", ".5..", "....", "...."},
       {"....", ".5..", "....", "...."},
       false},
      {"a complete, correct position", {"L2WW", "WW3W", "WLLW", "WWWW"}, {"L2WW", "WW3W", "WLLW", "WWWW"}, false},
  };
  for (const HypothesisCase& test : cases) {
    BoardModel model;
    SetBoard(model, test.board);
    // Starts at 1 so that the 0 expected below can only come from the command.
    model.Solved = 1;
    RecordingHost host(model);
    Solver solver(model, host);
    solver.SolveByHypothesis(model.Rows, model.Cols);
    EXPECT_EQ(BoardRows(model), test.expected) << test.name;
    EXPECT_EQ(host.messages, test.no_solution ? Messages{"Решения НЕТУ!!!"} : Messages{}) << test.name;
    EXPECT_EQ(model.Solved, 0) << test.name;
    EXPECT_FALSE(solver.SavedBoard.IsAllocated()) << test.name;
    EXPECT_FALSE(solver.WorkGrid.IsAllocated()) << test.name;
  }
}

TEST(SolveByHypothesis, TheLoopAloneLeavesSixCellsOpenThatTheFirstLandHypothesisStartsOn) {
  BoardModel model;
  SetBoard(model, {"....", "....", "....", "3.4."});
  RecordingHost host(model);
  Solver solver(model, host);
  {
    Solver::ScratchScope scratch(solver, model.Rows, model.Cols);
    // True means that the loop met no contradiction; the board may still have Empty cells, as
    // here.
    EXPECT_TRUE(solver.RunDeductionLoop(model.Rows, model.Cols));
  }
  std::vector<std::pair<int, int>> open;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c)
      if (model.Board[r][c] == Empty) open.emplace_back(r, c);
  // The cells are collected row by row, the order in which the command looks for its next
  // hypothesis, so the first entry is where it starts.
  EXPECT_EQ(open, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 4}}));

  // The command's first hypothesis is Land at row 1 column 3, the first
  // open cell; it fails, so the cell ends as Water.
  struct FirstHypothesis : SolverHost {
    BoardModel& model;
    std::vector<Cell> seen;
    explicit FirstHypothesis(BoardModel& m) : model(m) {}
    void DrawBoard() override { seen.push_back(model.Board[1][3]); }
    void ShowMessage(const std::string&) override {}
  } watcher(model);
  Solver watched(model, watcher);
  // The board already holds what the first solver deduced, so this run begins with the same six
  // open cells.
  watched.SolveByHypothesis(model.Rows, model.Cols);
  ASSERT_FALSE(watcher.seen.empty());
  // The loop cannot decide this cell by itself, so the first repaint that shows it filled shows
  // the hypothesis.
  const auto first_change = std::find_if(watcher.seen.begin(), watcher.seen.end(),
                                         [](Cell cell) { return cell != Empty; });
  // Guards the dereference below, which would be invalid if the cell had stayed Empty at every
  // repaint.
  ASSERT_NE(first_change, watcher.seen.end());
  EXPECT_EQ(*first_change, Land);
  EXPECT_EQ(model.Board[1][3], Water);
}

}  // namespace
}  // namespace vardeko
