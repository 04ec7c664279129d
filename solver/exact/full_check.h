#pragma once

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// True when a fully decided position obeys every rule: each island holds
// exactly one clue and that many cells, the water is one region, and no
// 2x2 block is all water. The search's last word, independent of the rules
// that led there.
bool IsSolution(const ExactPuzzle& puzzle, const States& states);

}  // namespace vardeko::exact
