#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/implications.h"
#include "solver/exact/open_regions.h"
#include "solver/exact/propagator.h"
#include "solver/exact/sliced_search.h"

namespace vardeko::exact {

// Counts solutions up to two by deciding the water rather than the
// islands. On boards of few big islands the water is a thin connected
// tree of a few dozen cells, while the islands can take countless shapes:
// growing the water cell by cell from its edge, with the islands left as
// what it fences off, meets far fewer positions. Each node propagates the
// rules and the regions the water fences off (see OpenRegions), then
// branches on an open cell beside the water, nearest the water cell
// placed last, water first.
//
// Depth-first with an explicit stack, so it can stop after any node and
// go on later: a unit of work is one node.
class WaterFirstSearch : public SlicedSearch {
 public:
  // start as for ClauseSearch; stop is polled every few nodes.
  WaterFirstSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop,
                   std::shared_ptr<const Implications> implications = nullptr);

  std::optional<SearchOutcome> Continue(int nodes) override;
  const std::vector<States>& Solutions() const override { return solutions_; }

 private:
  struct Position {
    States states;
    int last_water;  // the water cell decided last, -1 before any
    int decided;     // the cell the branch decided, -1 for the start
  };

  bool Propagate(States& states, int decided);
  // The open cell to branch on, -1 when none is left.
  int Choose(const States& states, int last_water) const;

  const ExactPuzzle& puzzle_;
  std::function<bool()> stop_;
  std::shared_ptr<const Implications> implications_;
  Propagator propagator_;
  OpenRegions regions_;
  std::vector<Position> stack_;  // positions still to explore, the next on top
  std::vector<States> solutions_;
  std::optional<SearchOutcome> outcome_;
};

}  // namespace vardeko::exact
