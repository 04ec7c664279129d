// The rules about where islands and clueless land can still grow.
#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

// The assignment the rules name first among those that pass keep.
template <typename Keep>
int FirstFound(const PositionFacts& facts, const std::vector<Assignment>& found, Keep keep) {
  // An index into found, not a cell, since callers use it to look up the parallel sources list as
  // well. It stays -1 when keep accepts nothing.
  int best = -1;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (keep(i) && (best < 0 || facts.Before(found[i].cell, found[best].cell))) best = static_cast<int>(i);
  return best;
}

}  // namespace

// A group with a clue fails for want of room to grow, one without a clue for want of an island to
// join. Each case hands over two wordings, one for a position as it stands and one for a position
// that is only assumed.
bool FindBrokenReach(PositionFacts& facts, Finding& finding) {
  if (facts.ReachOk()) return false;
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const int group = facts.ReachFailedGroup();
  const LandComponent& failed = land.Components()[group];
  const std::string name = GroupName(p, land, group);
  if (failed.clue > 0)
    return SetBroken(finding, Rule::Unreachable, MembersOf(land, group),
                     name + " cannot grow to " + CellsText(failed.clue),
                     name + " could not grow to " + CellsText(failed.clue));
  return SetBroken(finding, Rule::Unreachable, MembersOf(land, group), name + " cannot reach any island",
                   name + " could not reach any island");
}

bool FindUnreachable(PositionFacts& facts, Finding& finding) {
  if (FindBrokenReach(facts, finding)) return true;
  const auto& found = facts.ReachFound();
  const auto& sources = facts.ReachSources();
  const int first = FirstFound(facts, found, [&](std::size_t i) { return sources[i] < 0; });
  if (first < 0) return false;
  return SetStep(finding, facts.Puzzle(), found[first].cell, kWater, Rule::Unreachable, {},
                 "no island can reach it", "no island could reach it");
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
    if (exits == 1 && (best < 0 || facts.Before(exit, best))) {
      best = exit;
      best_group = group;
    }
  }
  if (best < 0) return false;
  const LandComponent& g = land.Components()[best_group];
  const std::string name = GroupName(p, land, best_group);
  const std::string more = std::to_string(g.clue - g.size) + (g.clue - g.size == 1 ? " more cell" : " more cells");
  const std::string why = g.clue > 0 ? name + " needs " + more + " and can only grow here"
                                     : name + " must join an island and can only grow here";
  const std::string supposed = g.clue > 0 ? name + " would need " + more + " and could only grow there"
                                          : name + " must join an island and could only grow there";
  SetStep(finding, p, best, kLand, Rule::IslandExit, MembersOf(land, best_group), why, supposed);
  return NeedsOnly(finding, DecidedAround(facts, land, best_group));
}

bool FindIslandBottleneck(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const auto& found = facts.ReachFound();
  const auto& sources = facts.ReachSources();
  const int first = FirstFound(facts, found, [&](std::size_t i) { return sources[i] >= 0 && found[i].state == kLand; });
  if (first < 0) return false;
  const int group = sources[first];
  const LandComponent& g = land.Components()[group];
  const std::string name = GroupName(p, land, group);
  const std::string why = g.clue > 0 ? name + " cannot grow to " + CellsText(g.clue) + " without it"
                                     : name + " cannot reach an island without it";
  const std::string supposed = g.clue > 0 ? name + " could not grow to " + CellsText(g.clue) + " without it"
                                          : name + " could not reach an island without it";
  return SetStep(finding, p, found[first].cell, kLand, Rule::IslandBottleneck, MembersOf(land, group), why,
                 supposed);
}

}  // namespace vardeko::hints
