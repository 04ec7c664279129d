#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/propagator.h"

namespace vardeko::exact {

// The two trial positions of a cell: the position with the cell set to
// land and to water, each propagated, and whether each survived.
struct TrialPair {
  int cell = -1;
  States land;
  States water;
  bool land_ok = false;
  bool water_ok = false;

  // Sets the cell both ways in a copy of states and propagates each.
  void Compute(Propagator& propagator, const States& states, int at);
};

// Computes the trial pairs of several cells of one position at once, on
// helper threads of its own and the caller's. The trials of a probing pass
// change the position rarely on large boards, so the next few are computed
// ahead; the caller uses each only while the position is unchanged, which
// keeps the probing exactly what it is on one thread.
class TrialBatch {
 public:
  // implications may be null; it is only read.
  TrialBatch(const ExactPuzzle& puzzle, const Implications* implications, int helpers);
  ~TrialBatch();
  TrialBatch(const TrialBatch&) = delete;
  TrialBatch& operator=(const TrialBatch&) = delete;

  int Width() const { return static_cast<int>(helpers_.size()) + 1; }

  // Computes the pairs of the cells on states; the results are in
  // Results(), in the order of cells. At most Width() cells.
  void Run(const States& states, const std::vector<int>& cells);
  std::vector<TrialPair>& Results() { return results_; }

 private:
  void Work();
  // Takes and computes pairs of the current batch until none is left.
  void TakeShare(Propagator& propagator);

  const ExactPuzzle& puzzle_;
  const Implications* implications_;
  Propagator own_propagator_;
  std::vector<TrialPair> results_;
  // The current batch, guarded by mutex_.
  const States* states_ = nullptr;
  const std::vector<int>* cells_ = nullptr;
  std::size_t next_ = 0;
  int unfinished_ = 0;
  std::uint64_t batch_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  std::vector<std::thread> helpers_;
};

}  // namespace vardeko::exact
