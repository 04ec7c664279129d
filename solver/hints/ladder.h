#pragma once

#include "solver/hints/deduction.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// The rule of one level on a position: its step or what it sees broken.
bool FindAtLevel(PositionFacts& facts, Rule rule, Finding& finding);
// Only what the level's rule sees broken (false for the levels that check
// nothing of their own).
bool FindBrokenAtLevel(PositionFacts& facts, Rule rule, Finding& finding);

}  // namespace vardeko::hints
