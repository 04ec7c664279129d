#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"
#include "solver/hints/deduction.h"
#include "solver/hints/island_shapes.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// The ladder of rules: finds the easiest step of a position, the lowest
// level that decides a cell and within it the first cell in row-major
// order (for trials: the shortest chain), or the rule the position
// already breaks.
class StepFinder {
 public:
  explicit StepFinder(const exact::ExactPuzzle& puzzle);

  // Levels above max_level are not tried. The trial levels poll cancel,
  // when given, and give up (Nothing, with Cancelled set) once it is set.
  Finding Find(const exact::States& states, int max_level);
  void SetCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }
  bool Cancelled() const { return cancelled_; }

 private:
  bool FindAtLevel(Rule rule, Finding& finding);
  bool FindBrokenAtLevel(Rule rule, Finding& finding);
  // One assumption's chain, followed one link at a time beside the others.
  struct TrialRun {
    int cell = -1;
    std::uint8_t assumed = exact::kUnknown;
    exact::States states;     // the position with the assumption and the links so far
    std::vector<int> reached;  // the assumed cell and the links' cells
    Deduction step;            // the step the trial would give, its chain so far
    enum { Going, Broken, Stuck } progress = Going;
  };
  // Trials: of the cells whose other value breaks a rule, the one whose
  // chain is shortest (then involves fewest cells, then comes first in
  // row-major order), with the chain.
  bool FindTrial(const exact::States& states, Rule rule, Finding& finding);
  // Whether the position fails under the rules a trial of this kind uses.
  bool TrialFails(exact::States& states, Rule rule);
  // Adds the run's next link, or notes what its position breaks (then the
  // chain keeps only the links the break needs) or that the rules stop.
  // Each link is the easiest step nearest the cells the chain has reached,
  // and anything broken ends the chain at once, which keeps chains short.
  void FollowOneLink(TrialRun& run, Rule rule);
  bool CancelAsked();

  const exact::ExactPuzzle& puzzle_;
  PositionFacts facts_;
  exact::Propagator propagator_;
  exact::LandComponents trial_land_;
  IslandShapes trial_shapes_;
  const std::atomic<bool>* cancel_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace vardeko::hints
