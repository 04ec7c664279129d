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

// The size of the group of open cells that holds water, 0 when none does.
int WetSize(const PositionFacts& facts, const LandComponents& open) {
  for (int group = 0; group < static_cast<int>(open.Components().size()); ++group) {
    const int* members = open.Members(group);
    for (int i = 0; i < open.Components()[group].size; ++i)
      if (facts.Position()[members[i]] == kWater) return open.Components()[group].size;
  }
  return 0;
}

int FirstFound(const std::vector<Assignment>& found, std::uint8_t state, bool room, int wet_size, int water_total) {
  int best = -1;
  for (const Assignment& a : found)
    if (a.state == state && (state == kLand || (wet_size == water_total) == room) && (best < 0 || a.cell < best))
      best = a.cell;
  return best;
}

}  // namespace

bool FindWaterExit(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const States& states = facts.Position();
  const LandComponents& water = facts.WaterGroups();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int best = -1;
  int best_group = -1;
  for (int group = 0; group < static_cast<int>(water.Components().size()); ++group) {
    // All the water is one group in the end: a smaller one must grow.
    if (water.Components()[group].size >= p.water_total) continue;
    int exit = -1;
    int exits = 0;
    for (int i = 0; i < water.Components()[group].size && exits < 2; ++i) {
      for (const int step : steps) {
        const int next = water.Members(group)[i] + step;
        if (states[next] != kUnknown || next == exit) continue;
        exit = next;
        ++exits;
      }
    }
    if (exits == 0)
      return SetBroken(finding, Rule::WaterExit, MembersOf(water, group),
                       "the water in " + CellName(p, GroupAnchor(p, water, group)) + " is shut in");
    if (exits == 1 && (best < 0 || exit < best)) {
      best = exit;
      best_group = group;
    }
  }
  if (best < 0) return false;
  return SetStep(finding, p, best, kWater, Rule::WaterExit, MembersOf(water, best_group),
                 "the water in " + CellName(p, GroupAnchor(p, water, best_group)) + " can only flow out here");
}

namespace {

bool DescribeBrokenWater(PositionFacts& facts, Finding& finding, Rule rule) {
  const std::vector<int> parts = WetParts(facts, facts.OpenGroups());
  if (parts.size() >= 2) return SetBroken(finding, rule, parts, "the water is cut in two");
  return SetBroken(finding, rule, {},
                   "the water has no room for the " + std::to_string(facts.Puzzle().water_total) + " cells it needs");
}

}  // namespace

bool FindWaterSplit(PositionFacts& facts, Finding& finding) {
  if (!facts.WaterOk()) return DescribeBrokenWater(facts, finding, Rule::WaterSplit);
  const ExactPuzzle& p = facts.Puzzle();
  const int cell = FirstFound(facts.WaterFound(), kWater, false, WetSize(facts, facts.OpenGroups()), p.water_total);
  if (cell < 0) return false;
  return SetStep(finding, p, cell, kWater, Rule::WaterSplit, WetParts(facts, facts.OpenGroupsWithout(cell)),
                 "land there would cut the water in two");
}

bool FindCutOff(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const int cell = FirstFound(facts.WaterFound(), kLand, false, 0, p.water_total);
  if (cell < 0) return false;
  return SetStep(finding, p, cell, kLand, Rule::CutOff, {}, "water there could never join the rest of the water");
}

bool FindWaterRoom(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const int cell = FirstFound(facts.WaterFound(), kWater, true, WetSize(facts, facts.OpenGroups()), p.water_total);
  if (cell < 0) return false;
  return SetStep(finding, p, cell, kWater, Rule::WaterRoom, {},
                 "the water needs all " + std::to_string(p.water_total) + " open cells it can still reach");
}

}  // namespace vardeko::hints
