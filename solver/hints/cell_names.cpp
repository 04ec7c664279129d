#include "solver/hints/cell_names.h"

#include <algorithm>

namespace vardeko::hints {

std::string CellName(int row, int col) { return "row " + std::to_string(row) + ", column " + std::to_string(col); }

std::string CellName(const exact::ExactPuzzle& p, int cell) { return CellName(cell / p.stride, cell % p.stride); }

std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

int GroupAnchor(const exact::ExactPuzzle& p, const exact::LandComponents& land, int group) {
  const exact::LandComponent& g = land.Components()[group];
  const int* members = land.Members(group);
  int first = members[0];
  // A clue cell ends the scan at once, wherever it stands in the list; without one the smallest
  // index wins.
  for (int i = 0; i < g.size; ++i) {
    if (p.clue[members[i]] > 0) return members[i];
    first = std::min(first, members[i]);
  }
  return first;
}

std::string ClueName(const exact::ExactPuzzle& p, const exact::LandComponents& land, int group) {
  const int anchor = GroupAnchor(p, land, group);
  return "the " + std::to_string(p.clue[anchor]) + " in " + CellName(p, anchor);
}

std::string GroupName(const exact::ExactPuzzle& p, const exact::LandComponents& land, int group) {
  if (land.Components()[group].clue > 0) return "the island of " + ClueName(p, land, group);
  return "the land in " + CellName(p, GroupAnchor(p, land, group));
}

std::string Verdict(const exact::ExactPuzzle& p, int cell, std::uint8_t state) {
  return Capitalized(CellName(p, cell)) + (state == exact::kLand ? " is land: " : " is water: ");
}

}  // namespace vardeko::hints
