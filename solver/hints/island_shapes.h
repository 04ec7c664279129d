#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"
#include "solver/exact/water_cuts.h"
#include "solver/hints/hint_rules.h"
#include "solver/hints/placed_water.h"

namespace vardeko::hints {

// Lists every way each incomplete island can still be completed: the
// connected shapes of exactly its size that take in any land they touch,
// keep away from the other islands, leave no 2x2 pool in the water around
// them and leave the water able to join up. Then it drops shapes that no
// shape of a neighbouring island goes with (without overlapping, touching,
// or leaving a pool or split water between them), and shapes that miss a
// 2x2 block or clueless land only that island can reach. What every
// remaining shape agrees on holds in every solution.
//
// An island with too many shapes to list is left open: it decides
// nothing, and every cell it could reach counts as reachable.
class IslandShapes {
 public:
  struct Limits {
    long steps_per_island = 6000;   // enumeration steps before an island is left open
    int shapes_per_island = 1000;
    int pair_shapes = 100;          // islands with more shapes skip the pairwise check
    long water_checks = 400'000;    // cells the water checks may visit in one run
    long pair_water_checks = 250'000;  // the same for the checks of two shapes together
  };

  // What a broken position lacks, when Run returns false.
  enum class Failure { None, IslandCannotFit, LandUnclaimed, PoolUnbreakable };

  struct Found {
    int cell;
    std::uint8_t state;
    Rule rule;   // IslandCovers, IslandTouches or NoIslandFits
    int group;   // the island for the first two, -1 for NoIslandFits
  };

  IslandShapes() = default;
  explicit IslandShapes(const Limits& limits) : limits_(limits) {}

  // False when the position cannot be completed; Failure() says why.
  bool Run(const exact::ExactPuzzle& puzzle, const exact::States& states, const exact::LandComponents& land);

  const std::vector<Found>& Findings() const { return found_; }
  Failure FailureKind() const { return failure_; }
  // The island or clueless land group that fails, or the top left cell of
  // the 2x2 block no island can reach.
  int FailedAt() const { return failed_at_; }

 private:
  struct Island {
    int group;
    int remaining;
    bool open = false;  // too many shapes to list
    int first_shape = 0;
    int shape_count = 0;
    // The rows and columns its shapes and their borders span.
    int top = 0, bottom = -1, left = 0, right = -1;
    bool Meets(const Island& other) const {
      return top <= other.bottom && other.top <= bottom && left <= other.right && other.left <= right;
    }
  };
  struct Shape {
    int begin;   // offset in shape_cells_: the cells, then the border
    int cells;
    int border;
    bool alive = true;
  };

  // An island listed on an earlier position, with what its listing read
  // there. Once the water checks are spent, nothing else is read, so the
  // same cells in the same states give the same shapes in the same order
  // (or leave it open again), and listing them again, most of the time on
  // a large board, is spared.
  struct ListedIsland {
    std::vector<int> members;
    std::vector<int> region;             // the cells within its listing's reach
    std::vector<std::uint8_t> states;    // their states
    std::vector<int> groups;             // each other land group in the region: its size, then its cells
    bool open = false;
    std::vector<Shape> shapes;           // begin counts from the start of cells
    std::vector<int> cells;
    int top = 0, bottom = -1, left = 0, right = -1;
    std::size_t Weight() const { return region.size() + groups.size() + cells.size() + 4 * shapes.size(); }
  };
  // Takes the island's shapes from an earlier listing of the same
  // surroundings; false when there is none.
  bool ListedBefore(Island& island);
  void RememberListing(const Island& island);
  // The cells within distance of the island's cells, on the grid.
  void RegionAround(const Island& island, int distance, std::vector<int>& region);

  void Enumerate(int island);
  void Extend(std::size_t depth, int size);
  void Record();
  bool WaterStaysJoined(const std::vector<int>& border);
  // Whether two shapes that neither overlap nor touch leave the water
  // pool-free and able to join up together.
  bool PairKeepsWaterJoined(const Shape& first, const Shape& second);
  bool Allowed(int cell) const;
  // Marks the cells an open island might reach.
  void MarkNearOpenIslands();
  // Drops the island's shapes that cover none of targets; false when none is left.
  bool KeepShapesCovering(Island& island, const std::vector<int>& targets, bool& changed);
  bool FilterBlocksAndOwners(bool& changed);
  bool FilterPairs(bool& changed);
  void ComputeCoverers();
  void Conclude();

  Limits limits_;
  const exact::ExactPuzzle* p_ = nullptr;
  const exact::States* states_ = nullptr;
  const exact::LandComponents* land_ = nullptr;
  int steps_[4] = {0, 0, 0, 0};

  std::vector<Island> islands_;
  std::vector<Shape> shapes_;
  std::vector<int> shape_cells_;
  std::vector<Found> found_;
  Failure failure_ = Failure::None;
  int failed_at_ = -1;

  // Enumeration state.
  int island_ = -1;  // index in islands_
  int target_ = 0;   // the island's clue
  long island_steps_ = 0;
  std::vector<int> beside_clue_;   // per cell: the one clued group it touches, -1 none, -2 several
  std::vector<std::uint8_t> in_set_;
  std::vector<std::uint8_t> seen_;
  std::vector<int> border_stamp_;
  int border_mark_ = 0;
  std::vector<int> current_;
  std::vector<std::vector<int>> untried_;  // per depth
  std::vector<int> border_;

  // Water checks.
  exact::States work_;
  exact::WaterCuts water_;  // where placed_water_ is unsure
  std::vector<exact::Assignment> water_found_;
  PlacedWater placed_water_;
  std::vector<int> pair_land_;
  std::vector<int> pair_water_;
  long water_work_ = 0;
  long pair_water_work_ = 0;

  std::unordered_map<int, ListedIsland> listed_;  // by the island's first cell
  std::size_t listed_weight_ = 0;
  std::vector<int> region_depth_;
  std::vector<int> group_seen_;

  // Filters.
  std::vector<std::uint8_t> near_open_;
  std::vector<int> coverer_;  // per cell: -1 none, an island index, -2 several
  std::vector<int> mark_;
  int mark_stamp_ = 0;
};

}  // namespace vardeko::hints
