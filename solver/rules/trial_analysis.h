#pragma once

#include <cstdint>
#include <vector>

#include "model/cell_grid.h"
#include "solver/exact/cut_vertex_walk.h"

namespace vardeko {

// Answers the two trials of trial by contradiction for every Empty cell of
// one position without building the trial positions. A trial passes when
// the position with the cell set to Water (or Land) passes the rule checks
// (no 2x2 water, water connected, no island too large or with two clues)
// and leaves no incomplete island shut in.
//
// The answers are exact, not estimates:
// - Setting an Empty cell to Water or Land only adds water or land and
//   removes an open cell, so a position that fails either check keeps
//   failing: when the position itself fails, every trial fails.
// - When it passes, every land group holds at most one clue, so each
//   island is its whole land group, and a trial changes the checks only
//   around the trial cell: the four 2x2 blocks through it, the land groups
//   next to it (which a Land cell merges), their exits, and whether the
//   cell joins the water (Water) or cuts it in two (Land, an articulation
//   point of the open cells between water cells).
class TrialAnalysis {
 public:
  // Analyses board (rows x cols, flat indices with stride cols + 2); the
  // queries below then answer for this position until the next call.
  void Analyse(int rows, int cols, const CellGrid& board);

  // The position itself passes the rule checks and the growth check.
  bool PositionPasses() const { return position_passes_; }

  // The trial results for an Empty interior cell (flat index).
  bool WaterTrialPasses(int cell) const;
  bool LandTrialPasses(int cell);

  // Gives the buffers back.
  void Release();

 private:
  struct LandGroup {
    int size = 0;
    int clues = 0;
    Cell clue = 0;
    int exits = 0;
  };

  void LabelOpenRegions();
  void LabelLandGroups();
  void FindWaterCuts();
  // Whether making this cell of the water region Land splits the water.
  bool CutsWater(int cell) const;
  // The distinct land groups next to cell; returns how many (at most 4).
  int GroupsAround(int cell, int groups[4]) const;

  bool IsEmptyInterior(int cell) const { return open_region_[cell] >= 0 && cells_[cell] == Empty; }

  int rows_ = 0;
  int cols_ = 0;
  int stride_ = 0;
  const Cell* cells_ = nullptr;

  bool position_passes_ = false;

  // Open cells (Water and Empty) by region; -1 for every other cell.
  std::vector<int> open_region_;
  int water_total_ = 0;
  int water_region_ = -1;

  // Land cells by group; -1 for every other cell.
  std::vector<int> land_group_;
  std::vector<LandGroup> groups_;

  // The cut cells of the water region, weighing the water; walked on the
  // first Land trial that needs them.
  bool cuts_known_ = false;
  exact::CutVertexWalk water_walk_;

  std::vector<int> stack_;
  std::vector<std::uint32_t> exit_stamp_;
};

}  // namespace vardeko
