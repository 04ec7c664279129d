#include "solver/generator/island_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

// Weights of the sizes 1 to 7, in hundredths; the rest goes to 8 and up.
constexpr std::array<int, 7> kSizeWeights{4, 26, 25, 19, 10, 6, 4};

// Quartiles of the largest clue in people's puzzles by board area, with
// the least and most a drawn cap takes.
struct LargestClue {
  int max_cells;
  int least, lower, middle, upper, most;
};
constexpr LargestClue kLargest[] = {
    {64, 5, 5, 6, 7, 9},
    {100, 5, 6, 7, 9, 12},
    {225, 6, 6, 7, 9, 14},
    {400, 7, 8, 10, 16, 24},
    {900, 10, 15, 21, 27, 40},
    {1 << 30, 12, 18, 25, 32, 50},
};

}  // namespace

int DrawIslandSize(std::mt19937& rng, int max_island) {
  int draw = static_cast<int>(UniformBelow(rng, 100));
  for (std::size_t k = 0; k < kSizeWeights.size(); ++k) {
    if (draw < kSizeWeights[k]) return std::min(max_island, static_cast<int>(k) + 1);
    draw -= kSizeWeights[k];
  }
  // From 8 on, each size a little less likely than the one before.
  return std::min(max_island, 8 + FailuresBeforeSuccess(rng, 0.3));
}

int DrawMaxIsland(int rows, int cols, std::mt19937& rng) {
  const int cells = rows * cols;
  const LargestClue* band = &kLargest[0];
  for (const LargestClue& b : kLargest)
    if (cells <= b.max_cells) {
      band = &b;
      break;
    }
  // A quarter in each span between the quartiles and their ends.
  const int spans[5] = {band->least, band->lower, band->middle, band->upper, band->most};
  const int quarter = static_cast<int>(UniformBelow(rng, 4));
  const int cap = UniformBetween(rng, spans[quarter], spans[quarter + 1]);
  // Never more than a board can hold with water around it.
  return std::clamp(cap, 2, std::max(2, cells / 3));
}

}  // namespace vardeko
