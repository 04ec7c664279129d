#include "solver/generator/solution_editor.h"

#include <algorithm>

#include "solver/generator/grid_flood.h"
#include "solver/random/portable_random.h"

namespace vardeko {

SolutionEditor::SolutionEditor(CellGrid& solution, int max_island, Symmetry symmetry)
    : solution_(solution), max_island_(max_island), symmetry_(symmetry), islands_(solution),
      seen_(solution.size(), 0) {}

int SolutionEditor::ImageOf(int cell) const {
  const int stride = solution_.Stride();
  return solution_.Index(solution_.Rows() + 1 - cell / stride, solution_.Cols() + 1 - cell % stride);
}

bool SolutionEditor::IsSymmetric() const {
  for (int r = 1; r <= solution_.Rows(); ++r)
    for (int c = 1; c <= solution_.Cols(); ++c) {
      const int cell = solution_.Index(r, c);
      if (solution_.data()[cell] != solution_.data()[ImageOf(cell)]) return false;
    }
  return true;
}

// Where the land is symmetric, each island's image is an island of the
// same size; its clue moves onto the image of the island's clue.
void SolutionEditor::PairClues() {
  for (std::size_t id = 0; id < islands_.Islands().size(); ++id) {
    const int clue = islands_[static_cast<int>(id)].clue_cell;
    if (clue < 0) continue;
    const int image = ImageOf(clue);
    if (solution_.data()[image] == Land) MoveClueAt(image);
  }
}

template <typename Change>
bool SolutionEditor::Mirrored(int cell, Change change) {
  if (symmetry_ == Symmetry::None) return change(cell);
  const CellGrid before = solution_;
  if (!change(cell)) return false;
  const int image = ImageOf(cell);
  if (image != cell) change(image);  // it may already be made: the symmetry check below judges
  PairClues();
  if (IsSymmetric()) return true;
  Restore(before);
  return false;
}

bool SolutionEditor::Grow(int cell) {
  return Mirrored(cell, [this](int at) { return GrowAt(at); });
}
bool SolutionEditor::Merge(int cell) {
  return Mirrored(cell, [this](int at) { return MergeAt(at); });
}
bool SolutionEditor::AddIsland(int cell) {
  return Mirrored(cell, [this](int at) { return AddIslandAt(at); });
}
bool SolutionEditor::AddDomino(int cell, int other) {
  return Mirrored(cell, [this, cell, other](int at) { return AddDominoAt(at, at == cell ? other : ImageOf(other)); });
}
bool SolutionEditor::Shrink(int cell, std::mt19937& rng) {
  return Mirrored(cell, [this, &rng](int at) { return ShrinkAt(at, rng); });
}
bool SolutionEditor::Cut(int cell, std::mt19937& rng) {
  return Mirrored(cell, [this, &rng](int at) {
    if (!ShrinkAt(at, rng)) return false;
    TidyLoneCellsBeside(at, rng);
    return true;
  });
}
bool SolutionEditor::MoveClue(int cell) {
  return Mirrored(cell, [this](int at) { return MoveClueAt(at); });
}

bool SolutionEditor::WaterJoinedWithout(int cell) {
  const auto water = [this](int i) { return IsWater(i); };
  // A yes from the cells around this one settles it; otherwise the water may still join further
  // out, so the whole board decides.
  if (RingKeepsWaterJoined(cell, solution_.Stride(), water)) return true;
  return WaterConnectedWithout(solution_.Rows(), solution_.Cols(), cell, seen_, water);
}

bool SolutionEditor::MakesPool(int cell) const {
  const int s = solution_.Stride();
  for (int corner : {cell, cell - 1, cell - s, cell - s - 1}) {
    bool pool = true;
    // The cell is still land here but counts as water, so three water cells beside it complete a
    // pool.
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

bool SolutionEditor::GrowAt(int cell) {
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

bool SolutionEditor::MergeAt(int cell) {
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

bool SolutionEditor::AddIslandAt(int cell) {
  int around[4];
  if (!IsWater(cell) || islands_.IslandsAround(cell, around) != 0 || !WaterJoinedWithout(cell)) return false;
  solution_.data()[cell] = 1;
  Rebuild();
  return true;
}

bool SolutionEditor::AddDominoAt(int cell, int other) {
  if (!IsWater(other) || !AddIslandAt(cell)) return false;
  if (GrowAt(other)) return true;
  solution_.data()[cell] = Water;
  Rebuild();
  return false;
}

bool SolutionEditor::ShrinkAt(int cell, std::mt19937& rng) {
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

// The land beside a cut cell all belonged to the island it was cut from,
// so an island of 1 there is a piece the cut left.
void SolutionEditor::TidyLoneCellsBeside(int cell, std::mt19937& rng) {
  for (int step : Steps(solution_.Stride())) {
    const int piece = cell + step;
    const int id = islands_.IslandAt(piece);
    if (id < 0 || islands_[id].cells.size() != 1) continue;
    if (symmetry_ == Symmetry::None) {
      auto steps = Steps(solution_.Stride());
      Shuffle(steps.begin(), steps.end(), rng);
      bool grown = false;
      for (int out : steps) grown = grown || (piece + out != cell && GrowAt(piece + out));
      if (grown) continue;
    }
    if (MakesPool(piece)) continue;
    solution_.data()[piece] = Water;
    Rebuild();
  }
}

bool SolutionEditor::MoveClueAt(int cell) {
  const int id = islands_.IslandAt(cell);
  if (id < 0) return false;
  const int from = islands_[id].clue_cell;
  if (from < 0 || from == cell) return false;
  std::swap(solution_.data()[from], solution_.data()[cell]);
  Rebuild();
  return true;
}

void SolutionEditor::Sink(int island) {
  const int image = ImageOf(islands_[island].cells.front());
  for (int cell : islands_[island].cells) solution_.data()[cell] = Water;
  Rebuild();
  if (symmetry_ == Symmetry::None || !IsLand(solution_.data()[image])) return;
  for (int cell : islands_[islands_.IslandAt(image)].cells) solution_.data()[cell] = Water;
  Rebuild();
}

}  // namespace vardeko
