#include "solver/generator/solution_editor.h"

#include <algorithm>

#include "solver/generator/grid_flood.h"
#include "solver/random/portable_random.h"

namespace vardeko {

SolutionEditor::SolutionEditor(CellGrid& solution, int max_island)
    : solution_(solution), max_island_(max_island), islands_(solution), seen_(solution.size(), 0) {}

bool SolutionEditor::WaterJoinedWithout(int cell) {
  const auto water = [this](int i) { return IsWater(i); };
  if (RingKeepsWaterJoined(cell, solution_.Stride(), water)) return true;
  return WaterConnectedWithout(solution_.Rows(), solution_.Cols(), cell, seen_, water);
}

bool SolutionEditor::MakesPool(int cell) const {
  const int s = solution_.Stride();
  for (int corner : {cell, cell - 1, cell - s, cell - s - 1}) {
    bool pool = true;
    for (int i : {corner, corner + 1, corner + s, corner + s + 1}) pool = pool && (i == cell || IsWater(i));
    if (pool) return true;
  }
  return false;
}

bool SolutionEditor::TouchesWater(int cell) const {
  for (int step : Steps(solution_.Stride()))
    if (IsWater(cell + step)) return true;
  return false;
}

bool SolutionEditor::Grow(int cell) {
  int around[4];
  if (!IsWater(cell) || islands_.IslandsAround(cell, around) != 1) return false;
  const IslandMap::Island& island = islands_[around[0]];
  const int size = static_cast<int>(island.cells.size());
  if (size >= max_island_ || island.clue_cell < 0 || !WaterJoinedWithout(cell)) return false;
  solution_.data()[cell] = Land;
  solution_.data()[island.clue_cell] = size + 1;
  Rebuild();
  return true;
}

bool SolutionEditor::Merge(int cell) {
  int around[4];
  const int count = IsWater(cell) ? islands_.IslandsAround(cell, around) : 0;
  if (count < 2) return false;
  int total = 1, largest = around[0];
  for (int k = 0; k < count; ++k) {
    const IslandMap::Island& island = islands_[around[k]];
    if (island.clue_cell < 0) return false;
    total += static_cast<int>(island.cells.size());
    if (island.cells.size() > islands_[largest].cells.size()) largest = around[k];
  }
  if (total > max_island_ || !WaterJoinedWithout(cell)) return false;
  for (int k = 0; k < count; ++k) solution_.data()[islands_[around[k]].clue_cell] = Land;
  solution_.data()[cell] = Land;
  solution_.data()[islands_[largest].clue_cell] = total;
  Rebuild();
  return true;
}

bool SolutionEditor::AddIsland(int cell) {
  int around[4];
  if (!IsWater(cell) || islands_.IslandsAround(cell, around) != 0 || !WaterJoinedWithout(cell)) return false;
  solution_.data()[cell] = 1;
  Rebuild();
  return true;
}

bool SolutionEditor::Shrink(int cell, std::mt19937& rng) {
  const int id = islands_.IslandAt(cell);
  if (id < 0 || MakesPool(cell) || !TouchesWater(cell)) return false;
  const int clue_cell = islands_[id].clue_cell;
  Cell* cells = solution_.data();
  for (int i : islands_[id].cells) cells[i] = Land;
  cells[cell] = Water;
  // Each piece of what is left is an island now; a flood of each names it.
  std::vector<int> numbered;
  for (int step : Steps(solution_.Stride())) {
    const int start = cell + step;
    if (cells[start] != Land || std::find(numbered.begin(), numbered.end(), start) != numbered.end()) continue;
    std::vector<int> piece;
    Flood(start, solution_.Stride(), -1, seen_, [cells](int i) { return IsLand(cells[i]); }, [&](int i) {
      piece.push_back(i);
      return true;
    });
    const bool has_old_clue = std::find(piece.begin(), piece.end(), clue_cell) != piece.end();
    const int at = has_old_clue ? clue_cell : piece[PickIndex(rng, piece.size())];
    cells[at] = static_cast<Cell>(piece.size());
    numbered.insert(numbered.end(), piece.begin(), piece.end());
  }
  Rebuild();
  return true;
}

bool SolutionEditor::MoveClue(int cell) {
  const int id = islands_.IslandAt(cell);
  if (id < 0) return false;
  const int from = islands_[id].clue_cell;
  if (from < 0 || from == cell) return false;
  std::swap(solution_.data()[from], solution_.data()[cell]);
  Rebuild();
  return true;
}

void SolutionEditor::Sink(int island) {
  for (int cell : islands_[island].cells) solution_.data()[cell] = Water;
  Rebuild();
}

}  // namespace vardeko
