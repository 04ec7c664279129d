// The rules that look only at a cell's neighbours and at the totals.
#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

bool SetStep(Finding& finding, const ExactPuzzle& p, int cell, std::uint8_t state, Rule rule,
             std::vector<int> reasons, const std::string& why) {
  finding.kind = Finding::Step;
  finding.step = Deduction{};
  finding.step.cell = cell;
  finding.step.state = state;
  finding.step.rule = rule;
  finding.step.reasons = std::move(reasons);
  finding.step.sentence = Verdict(p, cell, state) + why + ".";
  return true;
}

bool SetBroken(Finding& finding, Rule rule, std::vector<int> cells, const std::string& what) {
  finding.kind = Finding::Broken;
  finding.step = Deduction{};
  finding.step.rule = rule;
  finding.step.reasons = std::move(cells);
  finding.step.sentence = what;
  return true;
}

std::vector<int> MembersOf(const LandComponents& groups, int group) {
  const int* members = groups.Members(group);
  return std::vector<int>(members, members + groups.Components()[group].size);
}

namespace {

// The distinct land groups beside a cell.
int GroupsBeside(const ExactPuzzle& p, const LandComponents& land, int cell, int groups[4]) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int count = 0;
  for (const int step : steps) {
    const int group = land.ComponentOf()[cell + step];
    if (group >= 0 && std::find(groups, groups + count, group) == groups + count) groups[count++] = group;
  }
  return count;
}

std::vector<int> MembersOfAll(const LandComponents& land, const int* groups, int count) {
  std::vector<int> cells;
  for (int i = 0; i < count; ++i) {
    const std::vector<int> members = MembersOf(land, groups[i]);
    cells.insert(cells.end(), members.begin(), members.end());
  }
  return cells;
}

// Names what is wrong with the land when the groups could not be built:
// the group being built when the flood stopped holds the fault.
bool DescribeBadLand(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  const int bad = static_cast<int>(land.Components().size());
  std::vector<int> cells;
  std::vector<int> clues;
  for (const int cell : p.playing) {
    if (land.ComponentOf()[cell] != bad) continue;
    cells.push_back(cell);
    if (p.clue[cell] > 0) clues.push_back(cell);
  }
  const auto clue_name = [&](int cell) { return "the " + std::to_string(p.clue[cell]) + " in " + CellName(p, cell); };
  if (clues.size() >= 2)
    return SetBroken(finding, Rule::CompleteIsland, cells,
                     clue_name(clues[0]) + " and " + clue_name(clues[1]) + " are in one island");
  const int clue = clues.empty() ? 0 : p.clue[clues[0]];
  return SetBroken(finding, Rule::CompleteIsland, cells,
                   "the island of " + clue_name(clues.empty() ? cells[0] : clues[0]) + " has more than " +
                       std::to_string(clue) + (clue == 1 ? " cell" : " cells"));
}

}  // namespace

bool FindCompleteIsland(PositionFacts& facts, Finding& finding) {
  if (!facts.LandOk()) return DescribeBadLand(facts, finding);
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown) continue;
    int groups[4];
    const int count = GroupsBeside(p, land, cell, groups);
    for (int i = 0; i < count; ++i) {
      if (!land.Components()[groups[i]].Complete()) continue;
      return SetStep(finding, p, cell, kWater, Rule::CompleteIsland, MembersOf(land, groups[i]),
                     GroupName(p, land, groups[i]) + " is complete");
    }
  }
  return false;
}

bool FindTwoIslands(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown) continue;
    int groups[4];
    int count = GroupsBeside(p, land, cell, groups);
    int islands[4];
    int island_count = 0;
    for (int i = 0; i < count; ++i)
      if (land.Components()[groups[i]].clue > 0) islands[island_count++] = groups[i];
    if (island_count < 2) continue;
    // Named in reading order: the two whose clues come first.
    for (int i = 0; i < 2; ++i)
      for (int j = i + 1; j < island_count; ++j)
        if (GroupAnchor(p, land, islands[j]) < GroupAnchor(p, land, islands[i])) std::swap(islands[i], islands[j]);
    return SetStep(finding, p, cell, kWater, Rule::TwoIslands, MembersOfAll(land, islands, 2),
                   "it touches the islands of " + ClueName(p, land, islands[0]) + " and " +
                       ClueName(p, land, islands[1]));
  }
  return false;
}

bool FindNoPool(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const States& states = facts.Position();
  int best = -1;
  std::vector<int> best_reasons;
  for (const int cell : p.playing) {
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    int water = 0;
    int open = -1;
    std::vector<int> waters;
    bool blocked = false;
    for (const int b : block) {
      if (states[b] == kWater) {
        ++water;
        waters.push_back(b);
      } else if (states[b] == kUnknown) {
        open = open < 0 ? b : -2;
      } else {
        blocked = true;
      }
    }
    if (blocked) continue;
    if (water == 4) {
      const int row = cell / p.stride;
      const int col = cell % p.stride;
      return SetBroken(finding, Rule::NoPool, waters,
                       "rows " + std::to_string(row) + " and " + std::to_string(row + 1) + ", columns " +
                           std::to_string(col) + " and " + std::to_string(col + 1) + " are a 2x2 pool of water");
    }
    if (water == 3 && open >= 0 && (best < 0 || open < best)) {
      best = open;
      best_reasons = waters;
    }
  }
  if (best < 0) return false;
  return SetStep(finding, p, best, kLand, Rule::NoPool, best_reasons, "water there would close a 2x2 pool");
}

bool FindTooBig(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown) continue;
    int groups[4];
    const int count = GroupsBeside(p, land, cell, groups);
    if (count == 0) continue;
    int merged = 1;
    int clues = 0;
    int island = -1;
    for (int i = 0; i < count; ++i) {
      merged += land.Components()[groups[i]].size;
      if (land.Components()[groups[i]].clue > 0) {
        ++clues;
        island = groups[i];
      }
    }
    if (clues >= 2) continue;  // two islands: an easier rule's case
    const std::string size = std::to_string(merged);
    if (clues == 1 && merged > land.Components()[island].clue) {
      const int clue = land.Components()[island].clue;
      return SetStep(finding, p, cell, kWater, Rule::TooBig, MembersOfAll(land, groups, count),
                     "land there would make " + GroupName(p, land, island) + " " + size + " cells, more than " +
                         std::to_string(clue));
    }
    // Land without a clue must still grow to reach one.
    if (clues == 0 && merged >= p.max_clue)
      return SetStep(finding, p, cell, kWater, Rule::TooBig, MembersOfAll(land, groups, count),
                     "land there would join " + size +
                         " cells without a clue, and reaching a clue would make them more than the largest clue, " +
                         std::to_string(p.max_clue));
  }
  return false;
}

bool FindLandCount(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const int land = facts.Count(kLand);
  const int open = facts.Count(kUnknown);
  const std::string total = std::to_string(p.land_total);
  if (land > p.land_total)
    return SetBroken(finding, Rule::LandCount, {}, "there is more land than the clues add up to, " + total + " cells");
  if (land + open < p.land_total)
    return SetBroken(finding, Rule::LandCount, {},
                     "there is no room left for the " + total + " cells of land the clues add up to");
  if (open == 0 || (land != p.land_total && land + open != p.land_total)) return false;
  const auto first = std::find_if(p.playing.begin(), p.playing.end(),
                                  [&](int cell) { return facts.Position()[cell] == kUnknown; });
  if (land == p.land_total)
    return SetStep(finding, p, *first, kWater, Rule::LandCount, {},
                   "the islands already hold all " + total + " cells of land the clues add up to");
  return SetStep(finding, p, *first, kLand, Rule::LandCount, {},
                 "the clues add up to " + total + " cells of land, and only that many cells are left for it");
}

}  // namespace vardeko::hints
