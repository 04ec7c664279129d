// The rules about where islands and clueless land can still grow.
#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

std::string CellsText(int count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

// The first assignment, in row-major order, that passes keep.
template <typename Keep>
int FirstFound(const std::vector<Assignment>& found, Keep keep) {
  int best = -1;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (keep(i) && (best < 0 || found[i].cell < found[best].cell)) best = static_cast<int>(i);
  return best;
}

}  // namespace

bool FindUnreachable(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  if (!facts.ReachOk()) {
    const int group = facts.ReachFailedGroup();
    const LandComponent& failed = land.Components()[group];
    return SetBroken(finding, Rule::Unreachable, MembersOf(land, group),
                     failed.clue > 0 ? GroupName(p, land, group) + " cannot grow to " + CellsText(failed.clue)
                                     : GroupName(p, land, group) + " cannot reach any island");
  }
  const auto& found = facts.ReachFound();
  const auto& sources = facts.ReachSources();
  const int first = FirstFound(found, [&](std::size_t i) { return sources[i] < 0; });
  if (first < 0) return false;
  return SetStep(finding, p, found[first].cell, kWater, Rule::Unreachable, {}, "no island can reach it");
}

bool FindIslandExit(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const States& states = facts.Position();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int best = -1;
  int best_group = -1;
  for (int group = 0; group < static_cast<int>(land.Components().size()); ++group) {
    const LandComponent& g = land.Components()[group];
    if (g.Complete()) continue;
    int exit = -1;
    int exits = 0;
    for (int i = 0; i < g.size && exits < 2; ++i) {
      for (const int step : steps) {
        const int next = land.Members(group)[i] + step;
        if (states[next] != kUnknown || next == exit) continue;
        exit = next;
        ++exits;
      }
    }
    if (exits == 1 && (best < 0 || exit < best)) {
      best = exit;
      best_group = group;
    }
  }
  if (best < 0) return false;
  const LandComponent& g = land.Components()[best_group];
  const std::string why = g.clue > 0 ? GroupName(p, land, best_group) + " needs " + CellsText(g.clue - g.size) +
                                           " more and can only grow here"
                                     : GroupName(p, land, best_group) + " must join an island and can only grow here";
  return SetStep(finding, p, best, kLand, Rule::IslandExit, MembersOf(land, best_group), why);
}

bool FindIslandBottleneck(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const auto& found = facts.ReachFound();
  const auto& sources = facts.ReachSources();
  const int first = FirstFound(found, [&](std::size_t i) { return sources[i] >= 0 && found[i].state == kLand; });
  if (first < 0) return false;
  const int group = sources[first];
  const LandComponent& g = land.Components()[group];
  const std::string why = g.clue > 0 ? GroupName(p, land, group) + " cannot grow to " + CellsText(g.clue) + " without it"
                                     : GroupName(p, land, group) + " cannot reach an island without it";
  return SetStep(finding, p, found[first].cell, kLand, Rule::IslandBottleneck, MembersOf(land, group), why);
}

}  // namespace vardeko::hints
