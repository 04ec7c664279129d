#pragma once

#include <optional>
#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

enum class SearchOutcome { None, One, Several, Stopped, TooLarge };

// A search that can run in slices of work and resume where it stopped.
// The same slices give the same outcome and solutions on every run,
// whatever the timing, so several of them can share rounds (see
// ClausePortfolio).
class SlicedSearch {
 public:
  virtual ~SlicedSearch() = default;
  // Runs until it has an outcome, or until it has spent budget units of
  // its own work in this call (then nothing; a later call goes on).
  virtual std::optional<SearchOutcome> Continue(int budget) = 0;
  // The solutions found, in the search's own order.
  virtual const std::vector<States>& Solutions() const = 0;
};

}  // namespace vardeko::exact
