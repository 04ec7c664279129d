#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "solver/exact/clause_encoding.h"
#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// A second way to count solutions up to two: the rules as clauses for the
// CaDiCaL SAT solver (see ClauseEncoding), with the water's connectivity
// added lazily. Each model the solver finds is checked; every water region
// it leaves cut off yields clauses that rule out that enclosure, and the
// solver runs again. A model that passes is a solution; a clause excluding
// it lets the solver look for a second one.
//
// Its clause learning thrives where the search by trials thrashes (big
// islands with much freedom, whose proof needs many combined cases), and
// it is slow on boards that need huge encodings, so the two run side by
// side (see CountSolutions).
class ClauseSearch {
 public:
  enum class Outcome { None, One, Several, Stopped, TooLarge };

  // start is the puzzle's first position or one deduced from it (every
  // decided cell as in every solution); stop is polled often, and once it
  // returns true the search gives up.
  ClauseSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop);

  // How the water's connectivity is encoded (see EncodeRules).
  void SetWaterConnectivity(WaterConnectivity water) { water_ = water; }

  Outcome Run();
  // The solutions found, in the solver's own order.
  const std::vector<States>& Solutions() const { return solutions_; }

  // Encodings above this many variables are not attempted: the solver
  // needs about half a kilobyte per variable.
  static constexpr int kMaxVariables = 500'000;

 private:
  const ExactPuzzle& puzzle_;
  States start_;
  std::function<bool()> stop_;
  std::vector<States> solutions_;
  WaterConnectivity water_ = WaterConnectivity::Auto;
};

}  // namespace vardeko::exact
