// The rules drawn from every way the islands can still be completed.
#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

bool DescribeNoShape(PositionFacts& facts, Finding& finding, Rule rule) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const IslandShapes& shapes = facts.Shapes();
  const int at = shapes.FailedAt();
  switch (shapes.FailureKind()) {
    case IslandShapes::Failure::IslandCannotFit:
      return SetBroken(finding, rule, MembersOf(land, at), GroupName(p, land, at) + " cannot be completed");
    case IslandShapes::Failure::LandUnclaimed:
      return SetBroken(finding, rule, MembersOf(land, at), GroupName(p, land, at) + " cannot join any island");
    case IslandShapes::Failure::PoolUnbreakable:
    case IslandShapes::Failure::None:
      break;
  }
  const int row = at / p.stride;
  const int col = at % p.stride;
  return SetBroken(finding, rule, {at, at + 1, at + p.stride, at + p.stride + 1},
                   "no island can reach rows " + std::to_string(row) + " and " + std::to_string(row + 1) +
                       ", columns " + std::to_string(col) + " and " + std::to_string(col + 1) +
                       ", which would be a 2x2 pool of water");
}

bool FindShapeRule(PositionFacts& facts, Finding& finding, Rule rule) {
  if (!facts.ShapesOk()) return DescribeNoShape(facts, finding, rule);
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const IslandShapes::Found* best = nullptr;
  for (const IslandShapes::Found& found : facts.Shapes().Findings())
    if (found.rule == rule && (!best || found.cell < best->cell)) best = &found;
  if (!best) return false;
  switch (rule) {
    case Rule::IslandCovers:
      return SetStep(finding, p, best->cell, kLand, rule, MembersOf(land, best->group),
                     "every way to complete " + GroupName(p, land, best->group) + " covers it");
    case Rule::IslandTouches:
      return SetStep(finding, p, best->cell, kWater, rule, MembersOf(land, best->group),
                     "every way to complete " + GroupName(p, land, best->group) + " touches it");
    default:
      return SetStep(finding, p, best->cell, kWater, rule, {}, "no island can be completed through it");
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
