#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"
#include "solver/exact/propagator.h"
#include "solver/hints/deduction.h"
#include "solver/hints/island_shapes.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// The trial levels: of the open cells whose other value breaks a rule
// after a chain of the rules below, the one whose chain is shortest (then
// involves fewest cells, then comes first in row-major order). Every
// assumption's chain grows by one link a round, side by side, and a broken
// chain keeps only the links its break needs; so the first round in which
// some chain breaks a rule holds the shortest but for a chain that breaks
// a little later and trims to fewer links, which a few more rounds look
// for when the best so far is long. The rounds run on several threads;
// which cell wins does not depend on how many.
class TrialSearch {
 public:
  explicit TrialSearch(const exact::ExactPuzzle& puzzle);
  ~TrialSearch();

  void SetCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }
  void SetThreads(int threads) { threads_ = threads < 1 ? 1 : threads; }
  // The puzzle's one solution, when known (nullptr: not known). An
  // assumption that agrees with it can break no sound rule, so it is not
  // followed: the same steps for half the work.
  void SetSolution(const exact::States* solution);
  // The trial step of level rule (Trial or ShapeTrial), or false; false
  // with Cancelled set once cancel is set.
  bool Find(const exact::States& states, Rule rule, Finding& finding);
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

 private:
  // One assumption's chain, followed one link at a time beside the others.
  struct Run {
    int cell = -1;
    std::uint8_t assumed = exact::kUnknown;
    std::vector<int> reached;  // the assumed cell and the links' cells
    Deduction step;            // the chain so far; once broken, the break's cells in reasons
    std::size_t cells = 0;     // once broken: the cells the chain and its break involve
    enum { Going, Broken, Stuck } progress = Going;
  };
  // What one thread works with.
  struct Tools;

  bool FindStep(const exact::States& states, Rule rule, Finding& finding);
  void Advance(Tools& tools, const exact::States& start, Rule rule, Run& run, std::size_t round);
  // The first level whose checks can break an assumption at once: after
  // the Trial level found nothing on a position, every assumption there
  // passes the checks up to its chain level, and the ShapeTrial level
  // starts above them.
  int FirstCheckedLevel(const exact::States& states, Rule rule) const;
  // Follows run's chain only from start, so that no assumption keeps a
  // position of its own: on a 99 x 99 board those would take 200 MB.
  // Runs job(tools, k) for k below count, on up to threads_ threads, each
  // with at least per_thread jobs.
  template <typename Job>
  void ForEach(std::size_t count, std::size_t per_thread, const Job& job);
  bool CancelAsked();

  const exact::ExactPuzzle& puzzle_;
  std::vector<std::unique_ptr<Tools>> tools_;
  int threads_ = 1;
  const std::atomic<bool>* cancel_ = nullptr;
  std::atomic<bool> cancelled_{false};
  const exact::States* solution_ = nullptr;
  // The last position on which the Trial level found no step.
  exact::States no_trial_step_;
};

}  // namespace vardeko::hints
