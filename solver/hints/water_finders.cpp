// The rules that keep the water in one piece.
#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

// The first water cell of each group of open cells that holds water.
std::vector<int> WetParts(const PositionFacts& facts, const LandComponents& open) {
  std::vector<int> parts;
  for (int group = 0; group < static_cast<int>(open.Components().size()); ++group) {
    const int* members = open.Members(group);
    int first = -1;
    for (int i = 0; i < open.Components()[group].size; ++i)
      if (facts.Position()[members[i]] == kWater && (first < 0 || members[i] < first)) first = members[i];
    if (first >= 0) parts.push_back(first);
  }
  std::sort(parts.begin(), parts.end());
  return parts;
}

// Whether the open cells around the water are exactly as many as the
// water needs: then all of them are water.
bool WaterFillsItsRoom(const PositionFacts& facts, const LandComponents& open) {
  for (int group = 0; group < static_cast<int>(open.Components().size()); ++group) {
    const int* members = open.Members(group);
    for (int i = 0; i < open.Components()[group].size; ++i)
      if (facts.Position()[members[i]] == kWater) return open.Components()[group].size == facts.Puzzle().water_total;
  }
  return false;
}

// The water cut's assignment the rules name first among those of state
// (and, for water, of the kind asked: filling the room or not).
int FirstFound(PositionFacts& facts, std::uint8_t state, bool room) {
  if (state == kWater && WaterFillsItsRoom(facts, facts.OpenGroups()) != room) return -1;
  int best = -1;
  for (const Assignment& a : facts.WaterFound())
    if (a.state == state && (best < 0 || facts.Before(a.cell, best))) best = a.cell;
  return best;
}

std::string WaterName(const PositionFacts& facts, const LandComponents& water, int group) {
  return "the water in " + CellName(facts.Puzzle(), GroupAnchor(facts.Puzzle(), water, group));
}

// The single way out of a water group that must grow: -1 when the group
// needs no more cells or has several ways, -2 when it has none.
int OnlyWayOut(PositionFacts& facts, const LandComponents& water, int group) {
  const ExactPuzzle& p = facts.Puzzle();
  // All the water is one group in the end: a smaller one must grow.
  if (water.Components()[group].size >= p.water_total) return -1;
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int exit = -2;
  for (int i = 0; i < water.Components()[group].size; ++i) {
    for (const int step : steps) {
      const int next = water.Members(group)[i] + step;
      if (facts.Position()[next] != kUnknown || next == exit) continue;
      if (exit != -2) return -1;
      exit = next;
    }
  }
  return exit;
}

}  // namespace

bool FindShutInWater(PositionFacts& facts, Finding& finding) {
  const LandComponents& water = facts.WaterGroups();
  for (int group = 0; group < static_cast<int>(water.Components().size()); ++group) {
    if (OnlyWayOut(facts, water, group) != -2) continue;
    const std::string name = WaterName(facts, water, group);
    SetBroken(finding, Rule::WaterExit, MembersOf(water, group), name + " is shut in", name + " would be shut in");
    return NeedsOnly(finding, DecidedAround(facts, water, group));
  }
  return false;
}

bool FindWaterExit(PositionFacts& facts, Finding& finding) {
  if (FindShutInWater(facts, finding)) return true;
  const LandComponents& water = facts.WaterGroups();
  int best = -1;
  int best_group = -1;
  for (int group = 0; group < static_cast<int>(water.Components().size()); ++group) {
    const int exit = OnlyWayOut(facts, water, group);
    if (exit >= 0 && (best < 0 || facts.Before(exit, best))) {
      best = exit;
      best_group = group;
    }
  }
  if (best < 0) return false;
  SetStep(finding, facts.Puzzle(), best, kWater, Rule::WaterExit, MembersOf(water, best_group),
          WaterName(facts, water, best_group) + " can only flow out here",
          WaterName(facts, water, best_group) + " could only flow out there");
  return NeedsOnly(finding, DecidedAround(facts, water, best_group));
}

bool FindBrokenWater(PositionFacts& facts, Finding& finding) {
  if (facts.WaterOk()) return false;
  const std::vector<int> parts = WetParts(facts, facts.OpenGroups());
  if (parts.size() >= 2)
    return SetBroken(finding, Rule::WaterSplit, parts, "the water is cut in two", "the water would be cut in two");
  const std::string room = " no room for the " + CellsText(facts.Puzzle().water_total) + " of water it needs";
  return SetBroken(finding, Rule::WaterSplit, {}, "the water has" + room, "the water would have" + room);
}

bool FindWaterSplit(PositionFacts& facts, Finding& finding) {
  if (FindBrokenWater(facts, finding)) return true;
  const int cell = FirstFound(facts, kWater, false);
  if (cell < 0) return false;
  return SetStep(finding, facts.Puzzle(), cell, kWater, Rule::WaterSplit,
                 WetParts(facts, facts.OpenGroupsWithout(cell)), "land there would cut the water in two",
                 "land there would cut the water in two");
}

bool FindCutOff(PositionFacts& facts, Finding& finding) {
  const int cell = FirstFound(facts, kLand, false);
  if (cell < 0) return false;
  return SetStep(finding, facts.Puzzle(), cell, kLand, Rule::CutOff, {},
                 "water there could never join the rest of the water",
                 "water there could never join the rest of the water");
}

bool FindWaterRoom(PositionFacts& facts, Finding& finding) {
  const int cell = FirstFound(facts, kWater, true);
  if (cell < 0) return false;
  return SetStep(finding, facts.Puzzle(), cell, kWater, Rule::WaterRoom, {},
                 "the water needs all " + CellsText(facts.Puzzle().water_total) + " it can still reach",
                 "the water would need all " + CellsText(facts.Puzzle().water_total) + " it could still reach");
}

}  // namespace vardeko::hints
