// The rules that look only at a cell's neighbours and at the totals.
#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

bool SetStep(Finding& finding, const ExactPuzzle& p, int cell, std::uint8_t state, Rule rule,
             std::vector<int> reasons, const std::string& why, const std::string& supposed_why) {
  finding.kind = Finding::Step;
  finding.step = Deduction{};
  finding.step.cell = cell;
  finding.step.state = state;
  finding.step.rule = rule;
  finding.step.reasons = std::move(reasons);
  finding.step.sentence = Verdict(p, cell, state) + why + ".";
  finding.step.supposed_why = supposed_why;
  return true;
}

// Sets no cell or state, because a broken position has nothing to fill in; reasons holds the cells
// at fault instead. The same fault is worded twice, once for the position as it stands and once as
// a consequence. Unlike in SetStep, no full stop is added.
bool SetBroken(Finding& finding, Rule rule, std::vector<int> cells, const std::string& is,
               const std::string& would_be) {
  finding.kind = Finding::Broken;
  finding.step = Deduction{};
  finding.step.rule = rule;
  finding.step.reasons = std::move(cells);
  finding.step.sentence = is;
  finding.step.broken_sentence = would_be;
  return true;
}

// Must run after SetStep or SetBroken, which reset the step and supply the reasons copied here.
// The support is those reasons followed by the extra cells, so a caller passes only what the
// reasons leave out.
bool NeedsOnly(Finding& finding, const std::vector<int>& cells) {
  finding.step.local = true;
  finding.step.support = finding.step.reasons;
  finding.step.support.insert(finding.step.support.end(), cells.begin(), cells.end());
  return true;
}

// A decided cell that touches two members, such as one in the inner corner of an L, is listed
// twice. Neighbours are read without a bounds check, so the grid needs a border around the playing
// cells.
std::vector<int> DecidedAround(const PositionFacts& facts, const LandComponents& groups, int group) {
  const ExactPuzzle& p = facts.Puzzle();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  std::vector<int> cells;
  for (int i = 0; i < groups.Components()[group].size; ++i) {
    for (const int step : steps) {
      const int next = groups.Members(group)[i] + step;
      if (facts.Position()[next] != kUnknown && groups.ComponentOf()[next] != group) cells.push_back(next);
    }
  }
  return cells;
}

std::vector<int> MembersOf(const LandComponents& groups, int group) {
  const int* members = groups.Members(group);
  return std::vector<int>(members, members + groups.Components()[group].size);
}

std::string CellsText(int count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

namespace {

// The distinct land groups beside a cell.
int GroupsBeside(const ExactPuzzle& p, const LandComponents& land, int cell, int groups[4]) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int count = 0;
  for (const int step : steps) {
    const int group = land.ComponentOf()[cell + step];
    // A bent group can touch the cell on several sides but is stored once. FindTooBig relies on
    // this when it adds up sizes, as a repeat would count the same land twice.
    if (group >= 0 && std::find(groups, groups + count, group) == groups + count) groups[count++] = group;
  }
  return count;
}

// Keeps the order of groups and does not remove repeats, so the groups passed in must be distinct.
std::vector<int> MembersOfAll(const LandComponents& land, const int* groups, int count) {
  std::vector<int> cells;
  for (int i = 0; i < count; ++i) {
    const std::vector<int> members = MembersOf(land, groups[i]);
    cells.insert(cells.end(), members.begin(), members.end());
  }
  return cells;
}

// Row and column come straight from the cell index: with a stride of 12, cell 27 gives rows 2 and
// 3, columns 3 and 4.
std::string BlockName(const ExactPuzzle& p, int top_left) {
  const int row = top_left / p.stride;
  const int col = top_left % p.stride;
  return "rows " + std::to_string(row) + " and " + std::to_string(row + 1) + ", columns " + std::to_string(col) +
         " and " + std::to_string(col + 1);
}

// The top left cell of the 2x2 block of these cells.
int PoolCorner(const std::vector<int>& waters, int open) {
  return std::min(open, *std::min_element(waters.begin(), waters.end()));
}

}  // namespace

bool FindBrokenLand(PositionFacts& facts, Finding& finding) {
  if (facts.LandOk()) return false;
  // The group being built when the flood stopped holds the fault.
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  // Finished groups are numbered from 0, so the unfinished one carries the next number, which
  // equals the count. It has no entry in Components(), and its cells have to be gathered by
  // scanning the grid.
  const int bad = static_cast<int>(land.Components().size());
  std::vector<int> cells;
  std::vector<int> clues;
  for (const int cell : p.playing) {
    if (land.ComponentOf()[cell] != bad) continue;
    cells.push_back(cell);
    if (p.clue[cell] > 0) clues.push_back(cell);
  }
  const auto clue_name = [&](int cell) { return "the " + std::to_string(p.clue[cell]) + " in " + CellName(p, cell); };
  if (clues.size() >= 2) {
    const std::string both = clue_name(clues[0]) + " and " + clue_name(clues[1]);
    SetBroken(finding, Rule::CompleteIsland, cells, both + " are in one island", both + " would be in one island");
    return NeedsOnly(finding);
  }
  const std::string island = "the island of " + clue_name(clues.empty() ? cells[0] : clues[0]);
  // Only the limit is stated, not the actual size, because the flood may have stopped before it
  // reached the whole island.
  const std::string limit = "more than " + CellsText(clues.empty() ? 0 : p.clue[clues[0]]);
  SetBroken(finding, Rule::CompleteIsland, cells, island + " has " + limit, island + " would have " + limit);
  return NeedsOnly(finding);
}

bool FindCompleteIsland(PositionFacts& facts, Finding& finding) {
  if (FindBrokenLand(facts, finding)) return true;
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  int best = -1;
  int best_group = -1;
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown || (best >= 0 && !facts.Before(cell, best))) continue;
    int groups[4];
    const int count = GroupsBeside(p, land, cell, groups);
    for (int i = 0; i < count; ++i) {
      if (!land.Components()[groups[i]].Complete()) continue;
      best = cell;
      best_group = groups[i];
      break;
    }
  }
  if (best < 0) return false;
  SetStep(finding, p, best, kWater, Rule::CompleteIsland, MembersOf(land, best_group),
          GroupName(p, land, best_group) + " is complete", GroupName(p, land, best_group) + " would be complete");
  return NeedsOnly(finding);
}

bool FindTwoIslands(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  int best = -1;
  int pair[2] = {-1, -1};
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown || (best >= 0 && !facts.Before(cell, best))) continue;
    int groups[4];
    const int count = GroupsBeside(p, land, cell, groups);
    int islands[4];
    int island_count = 0;
    for (int i = 0; i < count; ++i)
      if (land.Components()[groups[i]].clue > 0) islands[island_count++] = groups[i];
    if (island_count < 2) continue;
    // Named in reading order: the two whose clues come first.
    for (int i = 0; i < 2; ++i)
      for (int j = i + 1; j < island_count; ++j)
        if (GroupAnchor(p, land, islands[j]) < GroupAnchor(p, land, islands[i])) std::swap(islands[i], islands[j]);
    best = cell;
    pair[0] = islands[0];
    pair[1] = islands[1];
  }
  if (best < 0) return false;
  const std::string both = ClueName(p, land, pair[0]) + " and " + ClueName(p, land, pair[1]);
  SetStep(finding, p, best, kWater, Rule::TwoIslands, MembersOfAll(land, pair, 2),
          "it touches the islands of " + both, "it would touch the islands of " + both);
  return NeedsOnly(finding);
}

bool FindBrokenPool(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const States& states = facts.Position();
  for (const int cell : p.playing) {
    // The cell is the top left of the block. In the last row or column the block reaches into the
    // border, so border cells must not be stored as water, or a pool would be reported at the
    // edge.
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    if (std::all_of(block, block + 4, [&](int b) { return states[b] == kWater; })) {
      SetBroken(finding, Rule::NoPool, std::vector<int>(block, block + 4),
                BlockName(p, cell) + " are a 2x2 pool of water", BlockName(p, cell) + " would be a 2x2 pool of water");
      return NeedsOnly(finding);
    }
  }
  return false;
}

bool FindNoPool(PositionFacts& facts, Finding& finding) {
  if (FindBrokenPool(facts, finding)) return true;
  const ExactPuzzle& p = facts.Puzzle();
  const States& states = facts.Position();
  int best = -1;
  std::vector<int> best_reasons;
  for (const int cell : p.playing) {
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    std::vector<int> waters;
    int open = -1;
    int opens = 0;
    for (const int b : block) {
      if (states[b] == kWater) waters.push_back(b);
      else if (states[b] == kUnknown) {
        ++opens;
        open = b;
      }
    }
    if (waters.size() == 3 && opens == 1 && (best < 0 || facts.Before(open, best))) {
      best = open;
      best_reasons = waters;
    }
  }
  if (best < 0) return false;
  SetStep(finding, p, best, kLand, Rule::NoPool, best_reasons, "water there would close a 2x2 pool",
          "water there would make " + BlockName(p, PoolCorner(best_reasons, best)) + " a 2x2 pool");
  return NeedsOnly(finding);
}

bool FindTooBig(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const LandComponents& land = facts.Land();
  int best = -1;
  std::vector<int> reasons;
  std::string why;
  for (const int cell : p.playing) {
    if (facts.Position()[cell] != kUnknown || (best >= 0 && !facts.Before(cell, best))) continue;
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
    if (clues == 1 && merged > land.Components()[island].clue) {
      why = "land there would grow " + GroupName(p, land, island) + " to " + CellsText(merged);
    } else if (clues == 0 && merged >= p.max_clue) {
      // Land without a clue must still grow to reach one.
      why = "land there would join " + CellsText(merged) +
            " without a clue, which could only reach a clue as an island larger than the largest clue, " +
            std::to_string(p.max_clue);
    } else {
      continue;  // two islands are an easier rule's case
    }
    best = cell;
    reasons = MembersOfAll(land, groups, count);
  }
  if (best < 0) return false;
  SetStep(finding, p, best, kWater, Rule::TooBig, reasons, why, why);
  return NeedsOnly(finding);
}

// The land total must lie between the land already placed and that land plus all open cells. With
// a total of 20, 21 land cells break it, and so do 15 land cells with 4 open. The reasons stay
// empty because the argument rests on counts over the grid, not on particular cells.
bool FindBrokenLandCount(PositionFacts& facts, Finding& finding) {
  const ExactPuzzle& p = facts.Puzzle();
  const int land = facts.Count(kLand);
  const int open = facts.Count(kUnknown);
  const std::string total = " the " + CellsText(p.land_total) + " of land the clues add up to";
  if (land > p.land_total)
    return SetBroken(finding, Rule::LandCount, {}, "there is more land than" + total,
                     "there would be more land than" + total);
  if (land + open < p.land_total)
    return SetBroken(finding, Rule::LandCount, {}, "there is no room left for" + total,
                     "there would be no room left for" + total);
  return false;
}

bool FindLandCount(PositionFacts& facts, Finding& finding) {
  if (FindBrokenLandCount(facts, finding)) return true;
  const ExactPuzzle& p = facts.Puzzle();
  const int land = facts.Count(kLand);
  const int open = facts.Count(kUnknown);
  if (open == 0 || (land != p.land_total && land + open != p.land_total)) return false;
  int best = -1;
  for (const int cell : p.playing)
    if (facts.Position()[cell] == kUnknown && (best < 0 || facts.Before(cell, best))) best = cell;
  const std::string total = std::to_string(p.land_total);
  if (land == p.land_total)
    return SetStep(finding, p, best, kWater, Rule::LandCount, {},
                   "the islands already hold all " + CellsText(p.land_total) + " of land the clues add up to",
                   "the islands would already hold all " + CellsText(p.land_total) + " of land the clues add up to");
  return SetStep(finding, p, best, kLand, Rule::LandCount, {},
                 "the clues add up to " + CellsText(p.land_total) + " of land, and only that many are left for it",
                 "the clues add up to " + CellsText(p.land_total) +
                     " of land, and only that many would be left for it");
}

}  // namespace vardeko::hints
