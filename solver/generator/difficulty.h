#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "model/cell_grid.h"

namespace vardeko {

// How much reasoning a puzzle needs, by the hints' ladder of rules: Easy
// when the lowest levels finish it (no reasoning about areas, no trial),
// Medium when it needs the area levels or short trials, Hard when it
// needs long trials or trials over island shapes, or the ladder cannot
// finish it and only the complete search proves its solution.
enum class Difficulty { Easy, Medium, Hard };

// "Easy", "Medium", "Hard": the names of the collection's folders.
std::string DifficultyName(Difficulty difficulty);

// The grade of a puzzle with exactly one solution: the one measure the
// generator aims at and the collection is sorted by. It explains the
// puzzle from its clues, first without trials, then, when that is stuck,
// with the trials of plain rules. solution: the puzzle's one solution when
// known, which makes the trials quicker and changes nothing else.
Difficulty GradePuzzle(const CellGrid& puzzle, int rows, int cols, const CellGrid* solution = nullptr);

// The grade of a puzzle with exactly one solution when the ladder's
// levels without trials finish it (Easy or Medium); nothing when they do
// not, and then it is Medium or Hard. One explanation, no trial.
std::optional<Difficulty> PlainGrade(const CellGrid& puzzle, int rows, int cols);

// The steps of the hints' explanation of the puzzle from its clues that
// are trials: how much of it a player has to try out.
int TrialSteps(const CellGrid& puzzle, int rows, int cols);

// What the explanation that grades a puzzle with exactly one solution
// (the ladder up to the trials of plain rules) asks of a player.
struct TrialLoad {
  Difficulty grade = Difficulty::Hard;  // as GradePuzzle says, from this one explanation
  bool solved = false;                  // those levels finish the puzzle
  int trial_steps = 0;                  // steps that are trials
  int longest_chain = 0;                // links of the longest trial's chain
  bool long_trial = false;              // a step is a trial the grade counts as long
  bool beyond = false;                  // passed the bound, see below
};
// The most a player is asked before the puzzle counts as a grind: the
// explanation stops at the first trial past either, which saves most of
// the work when only whether a puzzle keeps within them matters. Then
// beyond is set, the figures are those up to that trial and grade and
// solved say nothing. 0: no bound.
struct TrialBound {
  int most_trial_steps = 0;
  int longest_chain = 0;
};
TrialLoad TrialLoadOf(const CellGrid& puzzle, int rows, int cols, const CellGrid* solution = nullptr,
                      const std::atomic<bool>* cancel = nullptr, const TrialBound& bound = {});

// Whether the ladder's levels of this grade or easier, without trials,
// finish the puzzle: then its grade is that one or easier. Much quicker
// than the grade itself, since no trial is ever made (true for Hard).
bool PlainLevelsSolve(const CellGrid& puzzle, int rows, int cols, Difficulty grade);

}  // namespace vardeko
