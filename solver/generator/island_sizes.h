#pragma once

#include <random>

namespace vardeko {

// The sizes of islands as authors choose them: mostly 2 to 4, few 1s, and
// now and then one much larger, more so on larger boards.

// The size of a new island to paint, at most max_island: 1s are rare, since
// settling and thinning leave a share of their own.
int DrawIslandSize(std::mt19937& rng, int max_island);

// The largest island an attempt may make on a rows x cols board. People's
// largest clues spread widely on one board size (on 20 x 20, from about
// 8 to 16, sometimes far more), and a generated puzzle's largest island
// most often reaches the cap, so the cap is drawn for each attempt: a
// middle half of about that of people's puzzles of the size, and a tail
// past it.
int DrawMaxIsland(int rows, int cols, std::mt19937& rng);

}  // namespace vardeko
