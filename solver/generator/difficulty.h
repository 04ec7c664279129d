#pragma once

#include <string>

#include "model/cell_grid.h"

namespace vardeko {

// How much of the program's solving a puzzle needs: Easy when the Solve
// command alone finishes it from the blank board, Medium when it takes the
// hypothesis command, Hard when only the full search does.
enum class Difficulty { Easy, Medium, Hard };

std::string DifficultyName(Difficulty difficulty);

// Runs the two solver commands on the puzzle's blank board. The caller
// knows the puzzle has exactly one solution.
Difficulty ClassifyDifficulty(const CellGrid& puzzle, int rows, int cols);

}  // namespace vardeko
