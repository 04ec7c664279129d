#include "solver/rules/trial_analysis.h"

#include <algorithm>

namespace vardeko {

namespace {
// Differs from -1, the mark of a cell not yet labelled, so the floods stop at the ring and
// IsEmptyInterior rejects it.
constexpr int kRing = -3;
}  // namespace

void TrialAnalysis::Analyse(int rows, int cols, const CellGrid& board) {
  rows_ = rows;
  cols_ = cols;
  stride_ = cols + 2;
  cells_ = board.data();
  const std::size_t size = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(stride_);
  // The stamps need no refill at an unchanged size, because LabelLandGroups leaves them zero.
  if (exit_stamp_.size() != size) exit_stamp_.assign(size, 0);
  // The ring is Empty on the board but never open: it joins no regions.
  open_region_.assign(size, -1);
  for (int c = 0; c < stride_; ++c) {
    open_region_[c] = kRing;
    open_region_[static_cast<std::size_t>(rows + 1) * stride_ + c] = kRing;
  }
  for (int r = 1; r <= rows; ++r) {
    open_region_[static_cast<std::size_t>(r) * stride_] = kRing;
    open_region_[static_cast<std::size_t>(r) * stride_ + cols + 1] = kRing;
  }
  land_group_.assign(size, -1);
  cuts_known_ = false;

  bool no_water_block = true;
  for (int r = 1; r <= rows && no_water_block; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride_ + c;
      // Each block is tested from its top left cell. In the last row or column it reaches into the
      // ring, which is not Water, so no bounds test is needed.
      if (cells_[i] == Water && cells_[i + 1] == Water && cells_[i + stride_] == Water &&
          cells_[i + stride_ + 1] == Water) {
        no_water_block = false;
        break;
      }
    }
  }
  // The later labels are needed by the trials only when the position passes.
  position_passes_ = false;
  if (!no_water_block) return;

  LabelOpenRegions();
  // Water in two open regions can never be joined, as land separates them.
  if (water_region_ == -2) return;
  LabelLandGroups();
  for (const LandGroup& group : groups_) {
    if (group.clues > 1) return;
    // With clue 3, a group of 4 cells fails. Groups without a clue have no size limit yet.
    if (group.clues == 1 && group.size > group.clue) return;
  }
  for (const LandGroup& group : groups_) {
    if (group.clues == 1 && group.size < group.clue && group.exits == 0) return;
  }
  position_passes_ = true;
}

void TrialAnalysis::LabelOpenRegions() {
  const int steps[4] = {-stride_, stride_, -1, 1};
  water_total_ = 0;
  water_region_ = -1;  // -2 once water is found in two regions
  int regions = 0;
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) {
      const int start = r * stride_ + c;
      if (open_region_[start] >= 0) continue;
      if (cells_[start] != Water && cells_[start] != Empty) continue;
      const int region = regions++;
      int water = 0;
      stack_.clear();
      open_region_[start] = region;
      stack_.push_back(start);
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        if (cells_[i] == Water) ++water;
        for (int step : steps) {
          const int n = i + step;
          if (open_region_[n] != -1) continue;
          const Cell v = cells_[n];
          if (v != Water && v != Empty) continue;
          // Marked when pushed, not when popped, so a cell with several open neighbours enters the
          // stack once.
          open_region_[n] = region;
          stack_.push_back(n);
        }
      }
      if (water > 0) {
        water_total_ += water;
        // The first region with water is remembered, a second turns the value into -2, and further
        // ones leave it there.
        water_region_ = water_region_ == -1 ? region : -2;
      }
    }
  }
}

void TrialAnalysis::LabelLandGroups() {
  const int steps[4] = {-stride_, stride_, -1, 1};
  groups_.clear();
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) {
      const int start = r * stride_ + c;
      if (land_group_[start] >= 0 || !IsLand(cells_[start])) continue;
      const int id = static_cast<int>(groups_.size());
      LandGroup group;
      stack_.clear();
      land_group_[start] = id;
      stack_.push_back(start);
      // Exits are told apart by a stamp per group, so no clearing is needed.
      const std::uint32_t stamp = static_cast<std::uint32_t>(id) + 1;
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        ++group.size;
        if (IsClue(cells_[i])) {
          ++group.clues;
          group.clue = cells_[i];
        }
        for (int step : steps) {
          const int n = i + step;
          if (IsLand(cells_[n])) {
            if (land_group_[n] < 0) {
              land_group_[n] = id;
              stack_.push_back(n);
            }
          } else if (IsEmptyInterior(n) && exit_stamp_[n] != stamp) {
            exit_stamp_[n] = stamp;
            ++group.exits;
          }
        }
      }
      groups_.push_back(group);
    }
  }
  // The next analysis starts its stamps at 1 again.
  std::fill(exit_stamp_.begin(), exit_stamp_.end(), 0);
}

int TrialAnalysis::GroupsAround(int cell, int groups[4]) const {
  const int steps[4] = {-stride_, stride_, -1, 1};
  int count = 0;
  for (int step : steps) {
    const int g = land_group_[cell + step];
    if (g < 0) continue;
    // Without this test a group touching the cell on two sides would have its size and clues added
    // twice in LandTrialPasses.
    if (std::find(groups, groups + count, g) == groups + count) groups[count++] = g;
  }
  return count;
}

bool TrialAnalysis::WaterTrialPasses(int cell) const {
  if (!position_passes_) return false;
  const int s = stride_;
  // The top left cells of the four blocks through the cell: with stride 10, cell 24 gives 13, 14,
  // 23 and 24. Three Water cells among the others of a block would make it full.
  for (int top_left : {cell - s - 1, cell - s, cell - 1, cell}) {
    int water = 0;
    for (int i : {top_left, top_left + 1, top_left + s, top_left + s + 1})
      if (i != cell && cells_[i] == Water) ++water;
    if (water == 3) return false;
  }
  // With no water yet, the cell becomes the first and cannot be cut off from any.
  if (water_total_ > 0 && open_region_[cell] != water_region_) return false;
  // An incomplete island next to the cell must keep another exit.
  int groups[4];
  const int count = GroupsAround(cell, groups);
  for (int k = 0; k < count; ++k) {
    const LandGroup& group = groups_[groups[k]];
    // The cell is Empty and next to the group, so a single exit must be this very cell.
    if (group.clues == 1 && group.size < group.clue && group.exits == 1) return false;
  }
  return true;
}

bool TrialAnalysis::LandTrialPasses(int cell) {
  if (!position_passes_) return false;
  if (water_total_ > 0 && open_region_[cell] == water_region_) {
    if (!cuts_known_) FindWaterCuts();
    if (CutsWater(cell)) return false;
  }
  // The cell merges the groups around it into one island.
  int groups[4];
  const int count = GroupsAround(cell, groups);
  int clues = 0;
  int size = 1;
  Cell clue = 0;
  bool has_exit = false;
  for (int step : {-stride_, stride_, -1, 1})
    if (IsEmptyInterior(cell + step)) has_exit = true;
  for (int k = 0; k < count; ++k) {
    const LandGroup& group = groups_[groups[k]];
    clues += group.clues;
    size += group.size;
    if (group.clues > 0) clue = group.clue;
    // Every group next to the cell has the cell as an exit; a second one
    // stays an exit of the merged island.
    if (group.exits >= 2) has_exit = true;
  }
  if (clues > 1) return false;
  if (clues == 1 && size > clue) return false;
  if (clues == 1 && size < clue && !has_exit) return false;
  return true;
}

// The water region's cut cells, with the water counted in every subtree:
// removing a cell splits the water when water lies in two of the pieces it
// leaves.
void TrialAnalysis::FindWaterCuts() {
  cuts_known_ = true;
  water_walk_.Reset(static_cast<int>(open_region_.size()));
  int root = -1;
  for (std::size_t i = 0; i < open_region_.size() && root < 0; ++i)
    if (open_region_[i] == water_region_) root = static_cast<int>(i);
  water_walk_.Walk(
      root, stride_, [&](int cell) { return open_region_[cell] == water_region_; },
      [&](int cell) { return cells_[cell] == Water ? 1 : 0; });
}

bool TrialAnalysis::CutsWater(int cell) const {
  // Beside the subtrees the cell cuts off, the rest of the water (outside
  // them, so none for the root) stays in one piece.
  const int own = cells_[cell] == Water ? 1 : 0;
  const int rest = water_total_ - own - water_walk_.CutWeight(cell);
  return water_walk_.CutParts(cell) + (rest > 0 ? 1 : 0) >= 2;
}

void TrialAnalysis::Release() {
  for (std::vector<int>* buffer : {&open_region_, &land_group_, &stack_}) {
    buffer->clear();
    buffer->shrink_to_fit();
  }
  groups_.clear();
  groups_.shrink_to_fit();
  water_walk_ = exact::CutVertexWalk();
  exit_stamp_.clear();
  exit_stamp_.shrink_to_fit();
  cells_ = nullptr;
  position_passes_ = false;
}

}  // namespace vardeko
