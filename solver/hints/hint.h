#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "model/cell_grid.h"
#include "solver/exact/solution_count.h"
#include "solver/hints/hint_rules.h"

namespace vardeko {

// A cell of the board, 1-based as the messages name it.
struct HintCell {
  int row = 0;
  int col = 0;
  bool operator==(const HintCell&) const = default;
};

// One sound step: the cell, what it is, and why.
struct HintStep {
  HintCell cell;
  bool land = false;
  hints::Rule rule = hints::Rule::CompleteIsland;
  std::vector<HintCell> reasons;  // the cells it follows from, for the outline
  std::string sentence;           // "Row 3, column 4 is water: it touches ..."
  // Trial levels: the steps that follow from the other value, in order,
  // and what they then break.
  std::vector<HintStep> chain;
  std::string broken;
  std::vector<HintCell> broken_cells;  // where what breaks shows, for the outline

  int Level() const { return hints::LevelOf(rule); }
  std::string_view RuleName() const { return hints::RuleName(rule); }
};

enum class HintKind {
  Step,              // step holds the next deduction
  Mistake,           // step.cell is the first wrong mark, step.land what it should be
  Solved,            // every cell is marked, and correctly
  NoStep,            // no level decides a cell; step.cell and step.land: a cell of the solution
  NoSolution,        // the puzzle has no solution
  SeveralSolutions,  // the puzzle has more than one
  Unknown,           // the count or the search was stopped
};

struct Hint {
  HintKind kind = HintKind::Unknown;
  HintStep step;
  std::string sentence;  // what to show the player
};

struct HintOptions {
  // Levels above this are not tried: the window asks up to
  // hints::kLastPlainLevel first, which is quick, and runs the trial levels
  // in the background.
  int max_level = hints::kTopLevel;
  // Polled by the trial levels; once set, the hint gives up (Unknown).
  const std::atomic<bool>* cancel = nullptr;
  // Threads the trial levels may use; 0: as many as the process can keep
  // busy. The steps are the same for any number.
  int threads = 0;
  // Explain only: the puzzle's one solution (rows x cols), when it is
  // known. The trial levels then skip the assumptions that agree with it,
  // which no sound rule can break: the same steps in about half the time.
  // FindHint takes it from its count.
  const CellGrid* solution = nullptr;
};

// The hint for a position. puzzle: the clues and Border cells; board: the
// position on screen (its marks count where the puzzle has neither);
// count: the puzzle's solution count, as Check Puzzle proves it. Mistakes
// come first: with exactly one solution the first wrong mark in row-major
// order is named; with none or several the hint says so in Check Puzzle's
// words and gives no step. Throws std::invalid_argument when a grid is
// not rows x cols.
Hint FindHint(const CellGrid& puzzle, const CellGrid& board, int rows, int cols, const SolutionCount& count,
              const HintOptions& options = {});

// The same, proving the count first.
Hint FindHint(const CellGrid& puzzle, const CellGrid& board, int rows, int cols, const HintOptions& options = {},
              const SearchLimits& limits = {});

// Hints one after another from the puzzle's clues, without proving the
// count: every step is sound whatever the puzzle. solved: the steps decide
// every cell; broken: the puzzle breaks a rule (it has no solution).
struct Explanation {
  std::vector<HintStep> steps;
  bool solved = false;
  bool broken = false;
  bool cancelled = false;
  bool cut_short = false;  // stop_after ended it
  int hardest_level = 0;
  std::string broken_sentence;  // what the puzzle breaks, when broken
};
// stop_after, when set, is asked after each step; true ends the
// explanation there (cut_short), for a caller the rest would not change.
Explanation Explain(const CellGrid& puzzle, int rows, int cols, const HintOptions& options = {},
                    const std::function<bool(const HintStep&)>& stop_after = {});

}  // namespace vardeko
