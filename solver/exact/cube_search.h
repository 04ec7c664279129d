#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"

namespace vardeko::exact {

// Splits a position into cubes, positions that between them hold every
// solution once: a few levels of branching on the cell whose two values
// decide the most by the rules (a value the rules refute is no branch).
// The same position gives the same cubes on every run. Empty when the
// rules refute the whole position.
std::vector<States> SplitIntoCubes(const ExactPuzzle& puzzle, const States& start,
                                   const Implications* implications, int levels,
                                   const std::function<bool()>& stop);

// Proves none or one the way a clause search does, with its cubes searched
// side by side on several threads: on boards of few big islands, proofs of
// no solution that take one clause search ten seconds split into parts
// that several threads finish in well under that. It answers only None
// and One, which are the same whoever finds them; when the cubes hold two
// solutions or more it gives up (Stopped), since the pair to be shown is
// another search's to give.
class CubeSearch {
 public:
  CubeSearch(const ExactPuzzle& puzzle, const States& start, std::shared_ptr<const Implications> implications,
             std::function<bool()> stop, ClauseTuning tuning, int threads);

  SearchOutcome Run();
  // The solution, after One.
  const std::vector<States>& Solutions() const { return solutions_; }

  // Branching levels: sixteen cubes at most.
  static constexpr int kLevels = 4;

 private:
  // Searches the cubes; false when one gave no answer or two solutions
  // turned up.
  bool Work(const std::vector<States>& cubes);

  const ExactPuzzle& puzzle_;
  States start_;
  std::shared_ptr<const Implications> implications_;
  std::function<bool()> stop_;
  ClauseTuning tuning_;
  int threads_;
  std::vector<States> solutions_;
};

}  // namespace vardeko::exact
