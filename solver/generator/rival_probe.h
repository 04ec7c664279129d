#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"

namespace vardeko {

// What the quick uniqueness test learnt about a puzzle made from a known
// solution.
struct ProbeOutcome {
  // Rival solutions found, each as the cells where it differs from the
  // solution; far apart, so that each can be settled on its own.
  std::vector<std::vector<int>> rivals;
  // Cells neither decided nor shown to differ in a rival.
  std::vector<int> open;
  // True when the test decided every cell: the solution is the only one.
  bool Unique() const { return rivals.empty() && open.empty(); }
};

// A complete solution grid as the states of the puzzle's cells.
exact::States SolutionStates(const exact::ExactPuzzle& puzzle, const CellGrid& solution);

// The quick uniqueness test. It knows the solution, which makes it cheap:
// every open cell is tried with the value the solution does not give it.
// When the rules refute that value, the cell is decided (when trials are
// allowed); otherwise the trial position, completed with the solution's
// values (after at most one more cell near the tried one is set against
// the solution), may be a whole rival solution. Every step is sound, so
// Unique is a proof; without trials it proves that the rules alone solve
// the puzzle. The answer is the same on every run.
class RivalProbe {
 public:
  RivalProbe(const exact::ExactPuzzle& puzzle, const exact::States& solution);

  // Starts from the puzzle's clues alone: a proof for the whole board.
  ProbeOutcome Run(std::mt19937& rng) { return Run(puzzle_.initial, rng); }
  // Starts from a position the solution extends: only its open cells are
  // tried. Rivals found are genuine; Unique then only says that no rival
  // differs from the solution in those cells alone.
  ProbeOutcome Run(const exact::States& start, std::mt19937& rng);

  // Whether a refuted value decides the cell; without, the outcome says
  // what the rules alone leave open.
  void AllowTrials(bool allow) { trials_ = allow; }
  // Ends the run at the first rival found, when only whether there is one matters.
  void StopAtFirstRival(bool stop) { stop_at_rival_ = stop; }
  // Cells to try before the others, where a rival is likeliest; rivals
  // are then looked for there only, which saves most of the work.
  void TryFirst(const std::vector<int>& cells) {
    first_.assign(solution_.size(), 0);
    for (int cell : cells) first_[cell] = 1;
  }
  // How many cells near the tried one a rival search sets against the solution.
  void SetSearchBudget(int budget) { search_budget_ = budget; }
  // Propagations after which the run stops, leaving cells open; 0: none.
  void SetWorkLimit(std::int64_t limit) { work_limit_ = limit; }
  std::int64_t Spent() const { return spent_; }

 private:
  bool Propagate(exact::States& states, int decided);
  // Completes states (consistent, propagated) to a rival solution: the
  // solution's values for every open cell, or that after one more cell
  // near `near` is set against the solution. False when neither fits.
  bool CompleteNear(exact::States& states, int near);
  // Sets every open cell to the solution's value; true, keeping that,
  // when the result is a solution.
  bool FillFits(exact::States& states) const;

  const exact::ExactPuzzle& puzzle_;
  const exact::States& solution_;
  exact::Propagator propagator_;
  bool trials_ = true;
  bool stop_at_rival_ = false;
  std::vector<char> first_;
  int search_budget_ = 8;
  std::int64_t spent_ = 0;
  std::int64_t work_limit_ = 0;
  std::vector<int> order_;  // the playing cells by distance from the tried cell
};

}  // namespace vardeko
