#pragma once

#include <string>
#include <vector>

#include "solver/hints/deduction.h"
#include "solver/hints/position_facts.h"

namespace vardeko::hints {

// One function per rule: each looks at a position and, when its rule
// decides a cell, fills finding with the cell the rule names first (see
// PositionFacts::Before), or with what the position breaks when the rule
// sees it broken. False when the rule has nothing to say.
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

// The checks alone, by the level that makes them: true, with finding
// filled, when the position breaks what the level's rule guards.
bool FindBrokenLand(PositionFacts& facts, Finding& finding);       // CompleteIsland
bool FindBrokenPool(PositionFacts& facts, Finding& finding);       // NoPool
bool FindBrokenReach(PositionFacts& facts, Finding& finding);      // Unreachable
bool FindShutInWater(PositionFacts& facts, Finding& finding);      // WaterExit
bool FindBrokenWater(PositionFacts& facts, Finding& finding);      // WaterSplit
bool FindBrokenLandCount(PositionFacts& facts, Finding& finding);  // LandCount
bool FindBrokenShapes(PositionFacts& facts, Finding& finding);     // IslandCovers

// Shared by the finders: a step "Row r, column c is <state>: <why>.",
// with supposed_why the same reason as a trial's chain says it, after an
// assumption ("... would be complete").
bool SetStep(Finding& finding, const exact::ExactPuzzle& puzzle, int cell, std::uint8_t state, Rule rule,
             std::vector<int> reasons, const std::string& why, const std::string& supposed_why);
// A broken position: what breaks as a clause, as it is ("the water is cut
// in two") and as it would be after an assumption ("the water would be cut
// in two").
bool SetBroken(Finding& finding, Rule rule, std::vector<int> cells, const std::string& is,
               const std::string& would_be);
// Marks the finding as one that needs only its reasons and these cells.
bool NeedsOnly(Finding& finding, const std::vector<int>& cells = {});
// The decided cells beside a group that are not in it.
std::vector<int> DecidedAround(const PositionFacts& facts, const exact::LandComponents& groups, int group);
// The cells of a land group.
std::vector<int> MembersOf(const exact::LandComponents& groups, int group);
// "1 cell", "3 cells".
std::string CellsText(int count);

}  // namespace vardeko::hints
