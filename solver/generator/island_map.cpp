/*
 * Numbers islands in row order of their first cells, flooding each one once, then answers
 * neighbour queries from the stored ids alone, so a changed grid needs Build again.
 */
#include "solver/generator/island_map.h"

#include "solver/generator/grid_flood.h"

namespace vardeko {

void IslandMap::Build(const CellGrid& solution) {
  stride_ = solution.Stride();
  island_of_.assign(solution.size(), -1);
  islands_.clear();
  const Cell* cells = solution.data();
  std::vector<char> seen(solution.size(), 0);
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const int start = solution.Index(r, c);
      if (!IsLand(cells[start]) || island_of_[start] >= 0) continue;
      const int id = static_cast<int>(islands_.size());
      Island& island = islands_.emplace_back();
      Flood(start, stride_, -1, seen, [cells](int i) { return IsLand(cells[i]); }, [&](int i) {
        island_of_[i] = id;
        island.cells.push_back(i);
        if (IsClue(cells[i])) island.clue_cell = i;
        return true;
      });
    }
}

// The cell must lie on the board, where the border ring keeps all four steps inside the array.
int IslandMap::IslandsAround(int cell, int ids[4]) const {
  int count = 0;
  for (int step : Steps(stride_)) {
    const int id = island_of_[cell + step];
    if (id < 0) continue;
    bool seen = false;
    // With island 3 above and to the left and island 5 to the right, ids becomes 3, 5 and the
    // count 2.
    for (int k = 0; k < count; ++k) seen = seen || ids[k] == id;
    if (!seen) ids[count++] = id;
  }
  return count;
}

}  // namespace vardeko
