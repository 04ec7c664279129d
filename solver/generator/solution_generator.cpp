#include "solver/generator/solution_generator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "solver/generator/grid_flood.h"
#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

// The position while it is being painted: island ids per cell (0 = water)
// and the size of every island.
class Painter {
 public:
  Painter(int rows, int cols) : rows_(rows), cols_(cols), stride_(cols + 2),
        island_(static_cast<std::size_t>((rows + 2) * (cols + 2)), 0),
        seen_(island_.size(), 0) {
    sizes_.push_back(0);
  }

  bool Inside(int i) const {
    const int r = i / stride_, c = i % stride_;
    return r >= 1 && r <= rows_ && c >= 1 && c <= cols_;
  }
  bool IsWater(int i) const { return Inside(i) && island_[i] == 0; }
  int Stride() const { return stride_; }
  int LandCount() const { return land_; }
  const std::vector<int>& Islands() const { return island_; }
  const std::vector<int>& Sizes() const { return sizes_; }

  // Which island the cell would join: 0 for a new one, -1 when it would
  // merge two islands or overgrow one.
  int JoinTarget(int i, int max_island) const {
    int target = 0;
    for (int step : Steps()) {
      const int n = i + step;
      if (!Inside(n) || island_[n] == 0) continue;
      if (target != 0 && island_[n] != target) return -1;
      target = island_[n];
    }
    if (target != 0 && sizes_[target] >= max_island) return -1;
    return target;
  }

  // Whether the water stays one region once cell i turns to land.
  bool WaterStaysConnectedWithout(int i) {
    return WaterConnectedWithout(rows_, cols_, i, seen_, [this](int n) { return IsWater(n); });
  }

  void MakeLand(int i, int target) {
    if (target == 0) {
      sizes_.push_back(0);
      target = static_cast<int>(sizes_.size()) - 1;
    }
    island_[i] = target;
    ++sizes_[target];
    ++land_;
  }

  // Turns a whole island back into water, to get out of a corner.
  void RemoveIsland(int id) {
    for (int& v : island_)
      if (v == id) {
        v = 0;
        --land_;
      }
    sizes_[id] = 0;
  }

  // The islands next to the 2x2 block whose top-left corner is p.
  std::vector<int> IslandsAround(int p) const {
    std::vector<int> ids;
    for (int cell : {p, p + 1, p + stride_, p + stride_ + 1})
      for (int step : Steps()) {
        const int n = cell + step;
        if (Inside(n) && island_[n] != 0) ids.push_back(island_[n]);
      }
    return ids;
  }

  // Top-left corners of every 2x2 block that is all water.
  std::vector<int> Pools() const {
    std::vector<int> pools;
    for (int r = 1; r < rows_; ++r)
      for (int c = 1; c < cols_; ++c) {
        const int i = r * stride_ + c;
        if (island_[i] == 0 && island_[i + 1] == 0 && island_[i + stride_] == 0 &&
            island_[i + stride_ + 1] == 0)
          pools.push_back(i);
      }
    return pools;
  }

  // Tries to turn one of the cells into land; true when one was turned.
  bool TryOne(std::vector<int>& cells, std::mt19937& rng, int max_island) {
    Shuffle(cells.begin(), cells.end(), rng);
    for (int i : cells) {
      if (!IsWater(i)) continue;
      const int target = JoinTarget(i, max_island);
      if (target < 0 || !WaterStaysConnectedWithout(i)) continue;
      MakeLand(i, target);
      return true;
    }
    return false;
  }

 private:
  std::array<int, 4> Steps() const { return vardeko::Steps(stride_); }

  int rows_, cols_, stride_;
  std::vector<int> island_;
  std::vector<int> sizes_;
  std::vector<char> seen_;
  int land_ = 0;
};

}  // namespace

std::optional<CellGrid> GenerateSolution(int rows, int cols, std::mt19937& rng,
                                         const GeneratorOptions& options) {
  Painter painter(rows, cols);
  const int stride = cols + 2;
  std::vector<int> all;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) all.push_back(r * stride + c);

  // Grow land at random until the aimed share is reached, then break up
  // every pool that is left.
  const int wanted = static_cast<int>(options.land_fraction * rows * cols);
  int failures = 0;
  while (painter.LandCount() < wanted && failures < 50) {
    std::vector<int> sample;
    if (painter.LandCount() == 0 || Chance(rng, options.new_island_chance)) {
      for (int k = 0; k < 8; ++k) sample.push_back(all[PickIndex(rng, all.size())]);
    } else {
      // Grow an existing island: water cells next to exactly one of them.
      for (int i : all)
        if (painter.IsWater(i) && painter.JoinTarget(i, options.max_island) > 0) sample.push_back(i);
    }
    failures = painter.TryOne(sample, rng, options.max_island) ? 0 : failures + 1;
  }
  // A pool that no cell can break up loses one of the islands around it,
  // which opens new ways; the round limit keeps a hopeless board short.
  for (int round = 0;; ++round) {
    const std::vector<int> pools = painter.Pools();
    if (pools.empty()) break;
    if (round > 40 * rows * cols) return std::nullopt;
    std::vector<int> cells;
    for (int p : pools)
      for (int cell : {p, p + 1, p + stride, p + stride + 1}) cells.push_back(cell);
    if (painter.TryOne(cells, rng, options.max_island)) continue;
    const std::vector<int> around = painter.IslandsAround(pools[PickIndex(rng, pools.size())]);
    if (around.empty()) return std::nullopt;
    painter.RemoveIsland(around[PickIndex(rng, around.size())]);
  }

  CellGrid solution(rows, cols, Empty);
  const std::vector<int>& island = painter.Islands();
  std::vector<std::vector<int>> members(painter.Sizes().size());
  for (int i : all) {
    solution.data()[i] = island[i] == 0 ? Water : Land;
    if (island[i] != 0) members[island[i]].push_back(i);
  }
  for (std::size_t id = 1; id < members.size(); ++id) {
    const std::vector<int>& cells = members[id];
    if (cells.empty()) continue;
    solution.data()[cells[PickIndex(rng, cells.size())]] = static_cast<Cell>(cells.size());
  }
  return solution;
}

CellGrid PuzzleOf(const CellGrid& solution) {
  CellGrid puzzle(solution.Rows(), solution.Cols(), Empty);
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const Cell v = solution[r][c];
      if (IsClue(v) || v == Border) puzzle[r][c] = v;
    }
  return puzzle;
}

}  // namespace vardeko
