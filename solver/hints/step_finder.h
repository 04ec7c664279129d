#pragma once

#include <atomic>

#include "solver/exact/exact_puzzle.h"
#include "solver/hints/deduction.h"
#include "solver/hints/position_facts.h"
#include "solver/hints/trial_search.h"

namespace vardeko::hints {

// The ladder of rules: finds the easiest step of a position, the lowest
// level that decides a cell and within it the first cell in row-major
// order (for the trial levels, the shortest chain: see TrialSearch), or
// the rule the position already breaks.
class StepFinder {
 public:
  explicit StepFinder(const exact::ExactPuzzle& puzzle);

  // Levels above max_level are not tried. The trial levels poll cancel,
  // when given, and give up (Nothing, with Cancelled set) once it is set.
  Finding Find(const exact::States& states, int max_level);
  void SetCancel(const std::atomic<bool>* cancel) { trials_.SetCancel(cancel); }
  // Threads the trial levels may use (at least 1).
  void SetThreads(int threads) { trials_.SetThreads(threads); }
  // The puzzle's one solution, when known: see TrialSearch::SetSolution.
  void SetSolution(const exact::States* solution) { trials_.SetSolution(solution); }
  bool Cancelled() const { return trials_.Cancelled(); }

 private:
  PositionFacts facts_;
  TrialSearch trials_;
};

}  // namespace vardeko::hints
