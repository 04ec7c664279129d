#pragma once

#include <string>
#include <vector>

#include "solver/hints/deduction.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// One function per rule: each looks at a position and, when its rule
// decides a cell, fills finding with the first such cell in row-major
// order, or with what the position breaks when the rule sees it broken.
// False when the rule has nothing to say.
bool FindCompleteIsland(PositionFacts& facts, Finding& finding);
bool FindTwoIslands(PositionFacts& facts, Finding& finding);
bool FindNoPool(PositionFacts& facts, Finding& finding);
bool FindTooBig(PositionFacts& facts, Finding& finding);
bool FindUnreachable(PositionFacts& facts, Finding& finding);
bool FindIslandExit(PositionFacts& facts, Finding& finding);
bool FindWaterExit(PositionFacts& facts, Finding& finding);
bool FindIslandBottleneck(PositionFacts& facts, Finding& finding);
bool FindWaterSplit(PositionFacts& facts, Finding& finding);
bool FindCutOff(PositionFacts& facts, Finding& finding);
bool FindWaterRoom(PositionFacts& facts, Finding& finding);
bool FindLandCount(PositionFacts& facts, Finding& finding);
bool FindIslandCovers(PositionFacts& facts, Finding& finding);
bool FindIslandTouches(PositionFacts& facts, Finding& finding);
bool FindNoIslandFits(PositionFacts& facts, Finding& finding);

// Shared by the finders: a step "Row r, column c is <state>: <why>."
bool SetStep(Finding& finding, const exact::ExactPuzzle& puzzle, int cell, std::uint8_t state, Rule rule,
             std::vector<int> reasons, const std::string& why);
// A broken position: what breaks, as a clause ("the water is cut in two").
bool SetBroken(Finding& finding, Rule rule, std::vector<int> cells, const std::string& what);
// The cells of a land group.
std::vector<int> MembersOf(const exact::LandComponents& groups, int group);

}  // namespace vardeko::hints
