#pragma once

#include <string>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"

namespace vardeko::hints {

// Names cells and groups the way the program's messages do.
// "row 3, column 4"; Capitalized() turns its first letter upper case.
std::string CellName(int row, int col);
std::string CellName(const exact::ExactPuzzle& puzzle, int cell);
std::string Capitalized(std::string text);
// "the island of the 3 in row 2, column 4", or for land without a clue
// "the land in row 5, column 1" (its first cell in row-major order).
std::string GroupName(const exact::ExactPuzzle& puzzle, const exact::LandComponents& land, int group);
// "the 3 in row 2, column 4": a group's clue alone.
std::string ClueName(const exact::ExactPuzzle& puzzle, const exact::LandComponents& land, int group);
// The group's first cell in row-major order, its clue cell when it has one.
int GroupAnchor(const exact::ExactPuzzle& puzzle, const exact::LandComponents& land, int group);
// "Row 3, column 4 is water: " and so on.
std::string Verdict(const exact::ExactPuzzle& puzzle, int cell, std::uint8_t state);

}  // namespace vardeko::hints
