#pragma once

#include <cstdint>
#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::hints {

// Whether the water can still join up once some open cells of a position
// turn land and some others water, as WaterCuts would judge the changed
// position (one open region holding all water, with room for all of it),
// answered from the position's open regions: the new land can split only
// the regions it lies in, and a search among the cells around it tells
// whether it does. The island shapes ask this for every shape they list.
class PlacedWater {
 public:
  enum Answer { Split, Joined, Unsure };

  // The position the changes apply to; states must outlive the calls.
  void Reset(const exact::ExactPuzzle& puzzle, const exact::States& states);
  // land: Unknown cells that turn land (any others are skipped);
  // water: Unknown cells that turn water. Unsure when the new land cuts a
  // region in two pieces too large to search: then the whole board must
  // be judged.
  Answer Judge(const std::vector<int>& land, const std::vector<int>& water);

 private:
  // The pieces the new land leaves of region: adds those holding water to
  // wet_pieces_; false when two of them are too large to search.
  bool CountPieces(int region, int new_land_in_region, int new_water_in_region);

  const exact::ExactPuzzle* p_ = nullptr;
  const exact::States* states_ = nullptr;
  int steps_[4] = {0, 0, 0, 0};
  std::vector<int> region_of_;  // per cell: its open region, -1 for land and outside cells
  std::vector<int> region_size_;
  std::vector<int> region_water_;
  std::vector<int> wet_regions_;  // the regions holding water
  struct Piece {
    int region;
    int size;
    int water;
  };
  // Per call.
  std::vector<std::uint32_t> new_land_;    // land_stamp_: the cell turns land
  std::vector<std::uint32_t> beside_mark_;  // search_stamp_: beside the new land
  std::vector<std::uint32_t> seen_;         // search_stamp_: met by the search
  std::vector<std::uint32_t> new_water_;    // land_stamp_: the cell turns water
  std::vector<int> piece_of_;               // for cells seen: the search that met them
  std::uint32_t land_stamp_ = 0;
  std::uint32_t search_stamp_ = 0;
  std::vector<Piece> wet_pieces_;
  std::vector<int> water_in_;               // per touched region: its new water cells
  std::vector<int> search_;
  std::vector<int> land_;                // the new land cells
  std::vector<int> touched_;             // regions holding new land
  std::vector<int> land_in_;             // per touched region: its new land cells
  std::vector<int> beside_;
  std::vector<int> queue_;
};

}  // namespace vardeko::hints
