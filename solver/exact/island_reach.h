#pragma once

#include <vector>

#include "solver/exact/cut_vertex_walk.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"

namespace vardeko::exact {

// Which clues can still grow their island into which cells. For each
// incomplete island a breadth-first search spends one cell per step (a
// clueless land group costs all its cells at once), never enters a cell
// beside another clue's island, and stops at the island's remaining size.
// That distance is a lower bound, so what it rules out is ruled out for
// every solution.
class IslandReach {
 public:
  // Adds deductions to found; false when some island cannot be completed
  // or some land can join no clue.
  bool Run(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
           std::vector<Assignment>& found);

  // After a Run that returned true, for each assignment it added, in order:
  // the land group it serves (an island, or clueless land that must grow),
  // or -1 for a cell no island reaches. Hints name the island with it.
  const std::vector<int>& Sources() const { return sources_; }
  // After a Run that returned false: the land group that cannot be
  // completed, an island too shut in or clueless land no island can take in.
  int FailedGroup() const { return failed_group_; }

 private:
  // Where an island's search of the last round is kept: its region in
  // last_region_ and what it found in last_found_.
  struct Span {
    std::size_t region_begin = 0;
    std::size_t region_end = 0;
    std::size_t found_begin = 0;
    std::size_t found_end = 0;
  };

  // Sizes the per-cell scratch when the board changes.
  void PrepareScratch(int size);
  // Every island owns its own group, no clueless group has an owner yet.
  void StartOwners(const LandComponents& land);
  // Drops the last round's deductions and keeps its searches for replay.
  void StartRound(int size, std::size_t first_found, std::vector<Assignment>& found);
  // beside_island_ for the open cells: all of them in the first round,
  // then those near the groups that got an owner.
  void FindBesideIslands(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                         bool first_round);
  // One round: every incomplete island searched again, or its last search
  // replayed when the new owners cannot have changed it; false when some
  // island cannot be completed.
  bool GrowIslands(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                   bool first_round, std::size_t first_found, std::vector<Assignment>& found);
  bool GrowIsland(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                  int island, std::vector<Assignment>& found);
  void ReplayIsland(int island, Span& span, std::vector<Assignment>& found);
  // Gives each clueless group that one island alone reached to that
  // island; true when another round can find more.
  bool TakeNewOwners(const ExactPuzzle& puzzle, const LandComponents& land);
  // Open cells no island reaches are water; false for land there.
  bool DrownUnreached(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                      std::size_t first_found, std::vector<Assignment>& found);
  // A clueless group with one way out takes it; false for one with none.
  bool LeadOutCluelessLand(const ExactPuzzle& puzzle, const States& states, const LandComponents& land,
                           std::vector<Assignment>& found);
  void MarkReached(int cell, int island);
  void MarkNear(int cell, int owner);
  // Whether a new owner of the last round closed a cell the island's
  // search of that round reached.
  bool Touched(const Span& span) const;
  // Cells of the island's region (the island and what it can reach) that
  // every big enough connected part of the region must go through.
  void FindNeededCells(const ExactPuzzle& puzzle, const States& states, int root, int region_size,
                       int clue, std::vector<Assignment>& found);

  std::vector<int> beside_island_;  // per cell: the one clued island it touches, -1 none, -2 several
  std::vector<int> visit_stamp_;
  int stamp_ = 0;
  std::vector<int> owner_;          // per land group: the island it must belong to, when known
  std::vector<int> reached_by_;     // per cell: -1 nobody, an island, or -2 for several
  std::vector<std::vector<int>> buckets_;
  std::vector<int> sources_;
  std::vector<Span> island_span_;
  std::vector<int> near_new_owner_;  // per cell: the new owner whose group it is or borders, -2 several
  std::vector<int> near_cells_;      // the cells near_new_owner_ marks
  std::vector<int> last_region_, kept_region_;
  std::vector<Assignment> last_found_, kept_found_;
  int failed_group_ = -1;
  // Scratch of FindNeededCells.
  std::vector<int> region_stamp_;
  CutVertexWalk walk_;  // over the region, counting its cells
  std::size_t region_begin_ = 0;  // where the current island's region starts in kept_region_
};

}  // namespace vardeko::exact
