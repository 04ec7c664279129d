#pragma once

#include <atomic>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"
#include "solver/hints/deduction.h"
#include "solver/hints/island_shapes.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// The ladder of rules: finds the easiest step of a position, the lowest
// level that decides a cell and within it the first cell in row-major
// order, or the rule the position already breaks.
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
  // Trials: the first cell whose other value breaks a rule, with the chain.
  bool FindTrial(const exact::States& states, Rule rule, Finding& finding);
  // Whether the position fails under the rules a trial of this kind uses.
  bool TrialFails(exact::States& states, Rule rule);
  // Follows the rules from an assumed value to what they break, filling
  // the deduction's chain; false when they do not get there. Each link
  // is the easiest step nearest the cells the chain has reached, and
  // anything broken ends the chain at once, which keeps chains short.
  bool FollowChain(exact::States states, int assumed_cell, Rule rule, Deduction& deduction);

  const exact::ExactPuzzle& puzzle_;
  PositionFacts facts_;
  exact::Propagator propagator_;
  exact::LandComponents trial_land_;
  IslandShapes trial_shapes_;
  const std::atomic<bool>* cancel_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace vardeko::hints
