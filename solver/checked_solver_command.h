#pragma once

#include <chrono>

#include "model/board_model.h"
#include "solver/rules/solver_host.h"

namespace vardeko {

inline constexpr const char* kCouldNotFinishMessage = "The solver could not finish this position.";

enum class SolverCommand { Deduction, Hypothesis };

// How long the complete solver may take to check a command's result; far
// above what it needs for boards a player solves.
inline constexpr std::chrono::milliseconds kResultProofLimit{3000};

// Runs one of the two solver commands on model.Board, then has the complete
// solver check the result, because the commands' rules are not always
// sound. The result stands, message and all, unless it is wrong where the
// complete solver can tell: a "no solution" message, or a filled board that
// is no solution, for a position that has one (or may have one, when the
// proof runs out of time), or cells decided against the puzzle's only
// solution. Then the Board goes back to where the command started and the
// host shows kCouldNotFinishMessage instead. Returns true in that case.
bool RunCheckedSolverCommand(SolverCommand command, BoardModel& model, SolverHost& host,
                             std::chrono::milliseconds proof_limit = kResultProofLimit);

}  // namespace vardeko
