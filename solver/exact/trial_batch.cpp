#include "solver/exact/trial_batch.h"

#include "solver/thread_launch.h"

namespace vardeko::exact {

void TrialPair::Compute(Propagator& propagator, const States& states, int at) {
  cell = at;
  land = states;
  land[at] = kLand;
  land_ok = propagator.Propagate(land, at);
  water = states;
  water[at] = kWater;
  water_ok = propagator.Propagate(water, at);
}

TrialBatch::TrialBatch(const ExactPuzzle& puzzle, const Implications* implications, int helpers)
    : puzzle_(puzzle), implications_(implications), own_propagator_(puzzle) {
  own_propagator_.UseImplications(implications);
  for (int i = 0; i < helpers; ++i) {
    std::thread helper;
    if (!StartThread(helper, [this] { Work(); })) break;  // fewer helpers: the batches are narrower
    helpers_.push_back(std::move(helper));
  }
}

TrialBatch::~TrialBatch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void TrialBatch::Run(const States& states, const std::vector<int>& cells) {
  // Resized before the batch is published, so no thread can be writing to an element while the
  // vector reallocates.
  results_.resize(cells.size());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    states_ = &states;
    cells_ = &cells;
    next_ = 0;
    unfinished_ = static_cast<int>(cells.size());
    ++batch_;
  }
  // Only as many helpers as there are cells beside the caller's own.
  for (std::size_t i = 1; i < cells.size() && i <= helpers_.size(); ++i) start_.notify_one();
  TakeShare(own_propagator_);
  std::unique_lock<std::mutex> lock(mutex_);
  // The caller can run out of indices while helpers still compute, so this waits for finished
  // pairs, not claimed ones. An empty batch passes at once.
  done_.wait(lock, [this] { return unfinished_ == 0; });
  // A helper that wakes late finds null here and leaves without touching the caller's vectors.
  states_ = nullptr;
  cells_ = nullptr;
}

void TrialBatch::TakeShare(Propagator& propagator) {
  for (;;) {
    std::size_t index = 0;
    const States* states = nullptr;
    int cell = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (cells_ == nullptr || next_ >= cells_->size()) return;
      index = next_++;
      states = states_;
      cell = (*cells_)[index];
    }
    results_[index].Compute(propagator, *states, cell);
    bool last = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      last = --unfinished_ == 0;
    }
    if (last) done_.notify_all();
  }
}

void TrialBatch::Work() {
  Propagator propagator(puzzle_);
  propagator.UseImplications(implications_);
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The condition is tested before sleeping, so a helper that was busy when Run notified still
      // joins while cells are left.
      start_.wait(lock, [&] { return stop_ || (batch_ != seen && cells_ != nullptr && next_ < cells_->size()); });
      if (stop_) return;
      seen = batch_;
    }
    TakeShare(propagator);
  }
}

}  // namespace vardeko::exact
