#include "solver/generator/uniqueness_repair.h"

#include <algorithm>
#include <vector>

#include "solver/generator/grid_flood.h"

namespace vardeko {

namespace {

// Admits the land cells of the grid.
auto LandAt(const CellGrid& grid) {
  return [&grid](int i) { return IsLand(grid.data()[i]); };
}

// The clue cell of the island that holds the land cell at `start`.
int IslandClue(const CellGrid& grid, int start, std::vector<char>& seen) {
  int clue = -1;
  Flood(start, grid.Stride(), -1, seen, LandAt(grid), [&](int i) {
    if (IsClue(grid.data()[i])) clue = i;
    return clue < 0;
  });
  return clue;
}

// Whether the grid's water stays one region without cell `removed`.
bool WaterStaysConnectedWithout(const CellGrid& grid, int removed, std::vector<char>& seen) {
  return WaterConnectedWithout(grid.Rows(), grid.Cols(), removed, seen,
                               [&grid](int i) { return grid.data()[i] == Water; });
}

// Whether the island that holds `clue` stays one piece without cell x.
bool IslandConnectedWithout(const CellGrid& grid, int clue, int x, int size, std::vector<char>& seen) {
  return Flood(clue, grid.Stride(), x, seen, LandAt(grid), [](int) { return true; }) == size - 1;
}

// Whether water at x would complete a 2x2 pool.
bool MakesPool(const CellGrid& grid, int x) {
  const int s = grid.Stride();
  const Cell* cells = grid.data();
  for (int corner : {x, x - 1, x - s, x - s - 1}) {
    int water = 0;
    for (int cell : {corner, corner + 1, corner + s, corner + s + 1})
      if (cell == x || cells[cell] == Water) ++water;
    if (water == 4) return true;
  }
  return false;
}

// Land at x, growing the one island next to it or starting a new one.
bool TryLand(CellGrid& solution, int x, int max_island, std::vector<char>& seen) {
  int clue = -1;
  for (int step : Steps(solution.Stride())) {
    const int n = x + step;
    if (!IsLand(solution.data()[n])) continue;
    const int found = IslandClue(solution, n, seen);
    if (clue >= 0 && found != clue) return false;  // would merge two islands
    clue = found;
  }
  if (clue >= 0 && solution.data()[clue] >= max_island) return false;
  if (!WaterStaysConnectedWithout(solution, x, seen)) return false;
  if (clue >= 0) {
    solution.data()[x] = Land;
    ++solution.data()[clue];
  } else {
    solution.data()[x] = 1;
  }
  return true;
}

// Water at the plain land cell x, shrinking its island by one.
bool TryWater(CellGrid& solution, int x, std::vector<char>& seen) {
  if (solution.data()[x] != Land || MakesPool(solution, x)) return false;
  bool touches_water = false;
  for (int step : Steps(solution.Stride())) touches_water |= solution.data()[x + step] == Water;
  if (!touches_water) return false;  // the new water would stand alone
  const int clue = IslandClue(solution, x, seen);
  if (clue < 0 || !IslandConnectedWithout(solution, clue, x, solution.data()[clue], seen)) return false;
  solution.data()[x] = Water;
  --solution.data()[clue];
  return true;
}

// Turns a share of the candidate cells, each checked against the position
// as it is by then: one of every few at once saves many rounds of proof.
bool TurnSome(CellGrid& solution, std::vector<int>& candidates, int max_island, std::mt19937& rng) {
  std::shuffle(candidates.begin(), candidates.end(), rng);
  const std::size_t wanted = std::max<std::size_t>(1, candidates.size() / 6);
  std::size_t turned = 0;
  std::vector<char> seen(solution.size(), 0);
  for (int x : candidates) {
    if (IsClue(solution.data()[x])) continue;
    const bool ok = solution.data()[x] == Water ? TryLand(solution, x, max_island, seen)
                                                : TryWater(solution, x, seen);
    if (ok && ++turned == wanted) break;
  }
  return turned > 0;
}

}  // namespace

bool SettleRivalDifferences(CellGrid& solution, const CellGrid& rival, int max_island, std::mt19937& rng) {
  std::vector<int> candidates;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) {
      const int i = solution.Index(r, c);
      if (IsLand(solution.data()[i]) != IsLand(rival.data()[i])) candidates.push_back(i);
    }
  if (TurnSome(solution, candidates, max_island, rng)) return true;
  // No differing cell can turn: a neighbour of one may, and that changes
  // the shapes the rival relies on.
  std::vector<int> around;
  for (int i : candidates)
    for (int step : Steps(solution.Stride())) {
      const int n = i + step;
      const int r = n / solution.Stride(), c = n % solution.Stride();
      if (r >= 1 && r <= solution.Rows() && c >= 1 && c <= solution.Cols()) around.push_back(n);
    }
  if (TurnSome(solution, around, max_island, rng)) return true;
  // Last resort: the clue of an island beside the differences moves to
  // another of its cells. The solution stays the same; its puzzle changes.
  std::vector<char> seen(solution.size(), 0);
  std::shuffle(around.begin(), around.end(), rng);
  for (int i : around) {
    if (!IsLand(solution.data()[i])) continue;
    const int clue = IslandClue(solution, i, seen);
    const Cell size = solution.data()[clue];
    if (clue < 0 || size < 2) continue;
    std::vector<int> cells;
    Flood(clue, solution.Stride(), -1, seen, LandAt(solution), [&](int j) {
      if (j != clue) cells.push_back(j);
      return true;
    });
    std::uniform_int_distribution<std::size_t> pick(0, cells.size() - 1);
    const int moved = cells[pick(rng)];
    solution.data()[moved] = size;
    solution.data()[clue] = Land;
    return true;
  }
  return false;
}

}  // namespace vardeko
