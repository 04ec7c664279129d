#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"
#include "solver/exact/solution_count.h"

namespace vardeko::exact {

// Depth-first search for up to two solutions. Each node propagates the
// rules, then tries both values of every open cell (a value that fails is
// ruled out; a cell both trials agree on is decided), and only then
// branches on the cell whose trials decided the most. The order of
// everything is fixed, so the solutions found never depend on timing.
class SolutionSearch {
 public:
  SolutionSearch(const ExactPuzzle& puzzle, const SearchLimits& limits);

  // Searches until two solutions are found, the tree is exhausted, or the
  // limits stop it.
  void Run();

  bool Stopped() const { return stopped_; }
  const std::vector<States>& Solutions() const { return solutions_; }

 private:
  // The cell to branch on and its two propagated trial positions.
  struct Branch {
    int cell = -1;
    std::int64_t score = -1;
    States land;
    States water;
  };

  void Explore(States& states);
  // Failed-literal probing to a fixpoint; false when the position has no solution.
  bool Probe(States& states, Branch& branch);
  void CheckLimits();

  const ExactPuzzle& puzzle_;
  Propagator propagator_;
  SearchLimits limits_;
  std::chrono::steady_clock::time_point deadline_;
  bool stopped_ = false;
  std::vector<States> solutions_;
  // Scratch of Probe: trial positions and cells a trial already covers.
  States trial_land_;
  States trial_water_;
  std::vector<std::uint8_t> skip_land_;
  std::vector<std::uint8_t> skip_water_;
};

}  // namespace vardeko::exact
