/*
 * Runs solver commands through RunCheckedSolverCommand and compares the board, the messages and
 * the returned flag with each case. The flag has no field of its own: it is expected to be true
 * exactly when the could-not-finish message is the sole message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/checked_solver_command.h"
#include "solver/rules/solver.h"
#include "solver_test_support.h"

namespace vardeko {
namespace {

using testing::BoardRows;
using testing::RecordingHost;
using testing::SetBoard;
using Rows = std::vector<std::string>;
using Messages = std::vector<std::string>;

struct CheckedCase {
  const char* name;
  SolverCommand command;
  Rows board;
  Rows expected;  // the Board after the command
  Messages messages;
};

// The commands' rules are not always sound: where they would call a
// solvable position lost, the position comes back untouched with an honest
// message; true verdicts and good results stand as the commands give them.
TEST(RunCheckedSolverCommand, FalseVerdictsGiveThePositionBackAndTrueOnesStand) {
  // In the finished case clue 3 takes the two cells above it, and clue 4 takes two above and one
  // to its right. The case before it starts with W at row 3, column 1, which that solution needs
  // as L, so the no-solution verdict stands and the filled board stays. The reach rule case is one
  // where Solver's own deduction fills the board and reports no solution; here the input must come
  // back.
  const CheckedCase cases[] = {
      {"a 2 x 8 board with one clue 6 is not lost", SolverCommand::Hypothesis,
       {"....6...", "........"}, {"....6...", "........"}, {kCouldNotFinishMessage}},
      {"a 3 x 7 board with one clue 5 is not lost", SolverCommand::Hypothesis,
       {".......", "....5..", "......."}, {".......", "....5..", "......."}, {kCouldNotFinishMessage}},
      {"a filled board that is no solution, for an all-land puzzle", SolverCommand::Hypothesis,
       {"bB.", "...", "...", "..."}, {"bB.", "...", "...", "..."}, {kCouldNotFinishMessage}},
      {"the reach rule misled by a Land cell", SolverCommand::Deduction,
       {"...", "..W", ".L.", "..5"}, {"...", "..W", ".L.", "..5"}, {kCouldNotFinishMessage}},
      {"two clues 1 side by side have no solution", SolverCommand::Hypothesis,
       {"11", ".."}, {"11", "LL"}, {kNoSolutionByHypothesisMessage}},
      {"a mark against the only solution makes the position lost", SolverCommand::Deduction,
       {"....", "....", "W...", "3.4."}, {"LLLL", "LLLL", "WLLL", "3L4L"}, {kNoSolutionMessage}},
      {"a finished result stands", SolverCommand::Hypothesis,
       {"....", "....", "....", "3.4."}, {"WWWW", "LWLW", "LWLW", "3W4L"}, {}},
      {"open cells left by a sound run stand", SolverCommand::Deduction,
       {"....", ".5..", "....", "...."}, {"....", ".5..", "....", "...."}, {}},
  };
  for (const CheckedCase& test : cases) {
    // A fresh model and host for each case keep messages from piling up across cases.
    BoardModel model;
    SetBoard(model, test.board);
    RecordingHost host(model);
    const bool reverted = RunCheckedSolverCommand(test.command, model, host);
    EXPECT_EQ(BoardRows(model), test.expected) << test.name;
    EXPECT_EQ(host.messages, test.messages) << test.name;
    EXPECT_EQ(reverted, test.messages == Messages{kCouldNotFinishMessage}) << test.name;
    // Solved stays 0 even where the command ends on a finished, correct board.
    EXPECT_EQ(model.Solved, 0) << test.name;
  }
}

}  // namespace
}  // namespace vardeko
