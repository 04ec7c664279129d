#pragma once

#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/island_reach.h"
#include "solver/exact/land_components.h"
#include "solver/exact/water_cuts.h"
#include "solver/hints/island_shapes.h"

namespace vardeko::hints {

// What the rules know about one position, each part worked out the first
// time a rule asks for it: the land groups, the islands' reach, the
// water's cuts, the water groups and the island shapes. The objects are
// kept from position to position only to spare the allocations.
class PositionFacts {
 public:
  explicit PositionFacts(const exact::ExactPuzzle& puzzle) : puzzle_(puzzle) {}

  // Starts on a new position; states must outlive the calls that follow.
  void Reset(const exact::States& states);

  const exact::ExactPuzzle& Puzzle() const { return puzzle_; }
  const exact::States& Position() const { return *states_; }

  // False when some land group holds two clues or more cells than its clue.
  bool LandOk() const { return land_ok_; }
  const exact::LandComponents& Land() const { return land_; }

  // The islands' reach; its assignments and, per assignment, the group it
  // serves (-1: no island reaches the cell). Needs LandOk.
  bool ReachOk();
  const std::vector<exact::Assignment>& ReachFound();
  const std::vector<int>& ReachSources();
  int ReachFailedGroup();

  // The water's connectivity. Needs LandOk.
  bool WaterOk();
  const std::vector<exact::Assignment>& WaterFound();

  // Groups of water cells, and groups of open (water or undecided) cells.
  const exact::LandComponents& WaterGroups();
  const exact::LandComponents& OpenGroups();
  // Open groups when one more cell is taken out, as land would take it.
  const exact::LandComponents& OpenGroupsWithout(int cell);

  // The ways each island can still be completed. Needs LandOk.
  bool ShapesOk();
  const IslandShapes& Shapes();

  int Count(std::uint8_t state) const;

  // Which of two cells a rule names first: the first in row-major order,
  // or, while a trial's chain is followed, the one nearer the cells the
  // chain has reached, so the chain stays on what follows from them.
  bool Before(int a, int b) const { return Key(a) < Key(b); }
  void FocusOn(const std::vector<int>& cells) { focus_ = cells; }
  void ClearFocus() { focus_.clear(); }

 private:
  // Groups of the cells whose state passes keep, as if they were land.
  const exact::LandComponents& GroupsOf(bool water_only, int without);

  long Key(int cell) const;

  const exact::ExactPuzzle& puzzle_;
  const exact::States* states_ = nullptr;
  std::vector<int> focus_;
  exact::LandComponents land_;
  bool land_ok_ = false;

  bool reach_done_ = false;
  bool reach_ok_ = false;
  exact::IslandReach reach_;
  std::vector<exact::Assignment> reach_found_;

  bool water_done_ = false;
  bool water_ok_ = false;
  exact::WaterCuts water_;
  std::vector<exact::Assignment> water_found_;

  bool water_groups_done_ = false;
  bool open_groups_done_ = false;
  exact::LandComponents water_groups_;
  exact::LandComponents open_groups_;
  exact::LandComponents scratch_groups_;
  exact::States view_;

  bool shapes_done_ = false;
  bool shapes_ok_ = false;
  IslandShapes shapes_;
};

}  // namespace vardeko::hints
