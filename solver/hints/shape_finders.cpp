// The rules drawn from every way the islands can still be completed.
#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

bool FindBrokenShapes(PositionFacts& facts, Finding& finding) {
  if (facts.ShapesOk()) return false;
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const IslandShapes& shapes = facts.Shapes();
  const int at = shapes.FailedAt();
  const Rule rule = Rule::IslandCovers;
  // What FailedAt holds depends on the kind of failure: a land group index in the first two cases,
  // the top left cell of a 2x2 block in the pool case. It must not be used as a group once the
  // switch is left.
  switch (shapes.FailureKind()) {
    case IslandShapes::Failure::IslandCannotFit:
      return SetBroken(finding, rule, MembersOf(land, at), GroupName(p, land, at) + " cannot be completed",
                       GroupName(p, land, at) + " could not be completed");
    case IslandShapes::Failure::LandUnclaimed:
      return SetBroken(finding, rule, MembersOf(land, at), GroupName(p, land, at) + " cannot join any island",
                       GroupName(p, land, at) + " could not join any island");
    case IslandShapes::Failure::PoolUnbreakable:
    case IslandShapes::Failure::None:
      break;
  }
  // With stride 7 and at = 16, the text names rows 2 and 3, columns 2 and 3, and the cells marked
  // are 16, 17, 23 and 24.
  const std::string block = "rows " + std::to_string(at / p.stride) + " and " + std::to_string(at / p.stride + 1) +
                            ", columns " + std::to_string(at % p.stride) + " and " +
                            std::to_string(at % p.stride + 1);
  return SetBroken(finding, rule, {at, at + 1, at + p.stride, at + p.stride + 1},
                   "no island can reach " + block + ", which would be a 2x2 pool of water",
                   "no island could reach " + block + ", which would be a 2x2 pool of water");
}

namespace {

bool FindShapeRule(PositionFacts& facts, Finding& finding, Rule rule) {
  if (FindBrokenShapes(facts, finding)) return true;
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const IslandShapes::Found* best = nullptr;
  for (const IslandShapes::Found& found : facts.Shapes().Findings())
    if (found.rule == rule && (!best || facts.Before(found.cell, best->cell))) best = &found;
  if (!best) return false;
  switch (rule) {
    case Rule::IslandCovers:
      return SetStep(finding, p, best->cell, kLand, rule, MembersOf(land, best->group),
                     "every way to complete " + GroupName(p, land, best->group) + " covers it",
                     "every way to complete " + GroupName(p, land, best->group) + " would cover it");
    case Rule::IslandTouches:
      return SetStep(finding, p, best->cell, kWater, rule, MembersOf(land, best->group),
                     "every way to complete " + GroupName(p, land, best->group) + " touches it",
                     "every way to complete " + GroupName(p, land, best->group) + " would touch it");
    default:
      return SetStep(finding, p, best->cell, kWater, rule, {}, "no island can be completed through it",
                     "no island could be completed through it");
  }
}

}  // namespace

bool FindIslandCovers(PositionFacts& facts, Finding& finding) {
  return FindShapeRule(facts, finding, Rule::IslandCovers);
}

bool FindIslandTouches(PositionFacts& facts, Finding& finding) {
  return FindShapeRule(facts, finding, Rule::IslandTouches);
}

bool FindNoIslandFits(PositionFacts& facts, Finding& finding) {
  return FindShapeRule(facts, finding, Rule::NoIslandFits);
}

}  // namespace vardeko::hints
