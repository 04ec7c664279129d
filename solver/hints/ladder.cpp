#include "solver/hints/ladder.h"

#include "solver/hints/finders.h"

namespace vardeko::hints {

bool FindAtLevel(PositionFacts& facts, Rule rule, Finding& finding) {
  switch (rule) {
    case Rule::CompleteIsland: return FindCompleteIsland(facts, finding);
    case Rule::TwoIslands: return FindTwoIslands(facts, finding);
    case Rule::NoPool: return FindNoPool(facts, finding);
    case Rule::TooBig: return FindTooBig(facts, finding);
    case Rule::Unreachable: return FindUnreachable(facts, finding);
    case Rule::IslandExit: return FindIslandExit(facts, finding);
    case Rule::WaterExit: return FindWaterExit(facts, finding);
    case Rule::IslandBottleneck: return FindIslandBottleneck(facts, finding);
    case Rule::WaterSplit: return FindWaterSplit(facts, finding);
    case Rule::CutOff: return FindCutOff(facts, finding);
    case Rule::WaterRoom: return FindWaterRoom(facts, finding);
    case Rule::LandCount: return FindLandCount(facts, finding);
    case Rule::IslandCovers: return FindIslandCovers(facts, finding);
    case Rule::IslandTouches: return FindIslandTouches(facts, finding);
    case Rule::NoIslandFits: return FindNoIslandFits(facts, finding);
    case Rule::Trial:
    case Rule::ShapeTrial: break;
  }
  return false;
}

bool FindBrokenAtLevel(PositionFacts& facts, Rule rule, Finding& finding) {
  switch (rule) {
    case Rule::CompleteIsland: return FindBrokenLand(facts, finding);
    case Rule::NoPool: return FindBrokenPool(facts, finding);
    case Rule::Unreachable: return FindBrokenReach(facts, finding);
    case Rule::WaterExit: return FindShutInWater(facts, finding);
    case Rule::WaterSplit: return FindBrokenWater(facts, finding);
    case Rule::LandCount: return FindBrokenLandCount(facts, finding);
    case Rule::IslandCovers: return FindBrokenShapes(facts, finding);
    default: return false;
  }
}

}  // namespace vardeko::hints
