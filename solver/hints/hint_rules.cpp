/*
 * Maps each rule to the fixed text that scripts read. The switch has no default case, so a
 * compiler can warn when a new rule is added without a name.
 */
#include "solver/hints/hint_rules.h"

namespace vardeko::hints {

std::string_view RuleName(Rule rule) {
  switch (rule) {
    case Rule::CompleteIsland: return "complete-island";
    case Rule::TwoIslands: return "two-islands";
    case Rule::NoPool: return "no-pool";
    case Rule::TooBig: return "too-big";
    case Rule::Unreachable: return "unreachable";
    case Rule::IslandExit: return "island-exit";
    case Rule::WaterExit: return "water-exit";
    case Rule::IslandBottleneck: return "island-bottleneck";
    case Rule::WaterSplit: return "water-split";
    case Rule::CutOff: return "cut-off";
    case Rule::WaterRoom: return "water-room";
    case Rule::LandCount: return "land-count";
    case Rule::IslandCovers: return "island-covers";
    case Rule::IslandTouches: return "island-touches";
    case Rule::NoIslandFits: return "no-island-fits";
    case Rule::Trial: return "trial";
    case Rule::ShapeTrial: return "shape-trial";
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer.
  return "";
}

}  // namespace vardeko::hints
