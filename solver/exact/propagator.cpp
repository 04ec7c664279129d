/*
 * Repeats the deduction rules until a round finds nothing or a contradiction turns up. Each round
 * rebuilds the land groups from the states, collects assignments in found_ and only then writes
 * them, following known implications from the cells it sets. As the rules read an unchanging
 * position meanwhile, found_ may name a cell twice or even both ways, which ApplyFound settles.
 */
#include "solver/exact/propagator.h"

namespace vardeko::exact {

bool Propagator::Propagate(States& states, int decided) {
  if (!perimeters_fit_) return false;
  if (decided >= 0 && !FollowImplications(states, decided)) return false;
  for (;;) {
    if (!land_.Build(puzzle_, states)) return false;
    found_.clear();
    if (!LocalRules(states)) return false;
    // This rule and the next run only when those before them found nothing; any find goes back to
    // Build first, since new land can join groups.
    if (found_.empty() && !reach_.Run(puzzle_, states, land_, found_)) return false;
    if (found_.empty() && !water_.Run(puzzle_, states, found_)) return false;
    if (found_.empty()) return true;
    if (!ApplyFound(states)) return false;
  }
}

bool Propagator::ApplyFound(States& states) {
  for (const Assignment& a : found_) {
    std::uint8_t& state = states[a.cell];
    // The cell may have been set since it was found, by a duplicate or an earlier entry's
    // implications; the same value passes, the other is a contradiction.
    if (state == kUnknown) {
      state = a.state;
      if (!FollowImplications(states, a.cell)) return false;
    } else if (state != a.state) {
      return false;
    }
  }
  return true;
}

bool Propagator::FollowImplications(States& states, int cell) {
  if (!implications_) return true;
  implied_.clear();
  // The cell must be decided already, as its state picks the list. Only cells that were unknown
  // join the queue, so none enters twice and circles of implications end.
  implied_.push_back(cell);
  for (std::size_t next = 0; next < implied_.size(); ++next) {
    const int from = implied_[next];
    for (const Assignment& a : implications_->Of(from, states[from])) {
      std::uint8_t& state = states[a.cell];
      if (state == kUnknown) {
        state = a.state;
        implied_.push_back(a.cell);
      } else if (state != a.state) {
        return false;
      }
    }
  }
  return true;
}

bool Propagator::LocalRules(const States& states) {
  const ExactPuzzle& p = puzzle_;
  const auto& component_of = land_.ComponentOf();
  const auto& components = land_.Components();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  int land = 0;
  int unknown = 0;
  const std::vector<std::uint8_t>& gains = blocks_.Gains(p);
  int open_by_gain[3] = {0, 0, 0};
  int bare_blocks = 0;  // blocks of playing cells without land
  for (const int cell : p.playing) {
    const std::uint8_t state = states[cell];
    if (state == kLand) {
      ++land;
    } else if (state == kUnknown) {
      ++unknown;
      ++open_by_gain[gains[cell]];
      // Land here would join its neighbouring groups into one; a group
      // without a clue still needs one more cell to reach a clue.
      int groups[4];
      int group_count = 0;
      int merged = 1;
      int clue = 0;
      int clues = 0;
      for (const int step : steps) {
        const int group = component_of[cell + step];
        if (group < 0) continue;
        bool seen = false;
        // A group can touch the cell on several sides, but its size may count only once.
        for (int i = 0; i < group_count; ++i) seen = seen || groups[i] == group;
        if (seen) continue;
        groups[group_count++] = group;
        merged += components[group].size;
        if (components[group].clue > 0) {
          ++clues;
          clue = components[group].clue;
        }
      }
      // With clue 5, groups of 3 and 2 give merged 6, so the cell is water; merged 5 would just
      // complete the island. Without a clue and with max_clue 5, groups of 2 and 2 are enough to
      // make it water.
      if (clues >= 2 || (clues == 1 && merged > clue) || (clues == 0 && group_count > 0 && merged >= p.max_clue))
        found_.push_back({cell, kWater});
    }
    // The 2x2 block with this cell at its top left; with land or a Border
    // cell in it, there is nothing to find.
    if (state == kLand) continue;
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    int water = 0;
    int open = -1;
    int opens = 0;
    bool blocked = false;
    for (const int b : block) {
      const std::uint8_t in_block = states[b];
      if (in_block == kWater) {
        ++water;
      } else if (in_block == kUnknown) {
        ++opens;
        open = b;
      } else {
        blocked = true;
        break;
      }
    }
    if (blocked) continue;
    ++bare_blocks;
    if (water == 4) return false;
    if (water == 3 && opens == 1) found_.push_back({open, kLand});
  }
  if (land > p.land_total || land + unknown < p.land_total) return false;
  if (!BlockCover::Reachable(bare_blocks, p.land_total - land, open_by_gain)) return false;
  // With land_total 10, 10 land cells make the rest water, while 7 land and 3 unknown cells make
  // the rest land.
  if (unknown > 0 && (land == p.land_total || land + unknown == p.land_total)) {
    const std::uint8_t rest = land == p.land_total ? kWater : kLand;
    for (const int cell : p.playing)
      if (states[cell] == kUnknown) found_.push_back({cell, rest});
  }
  return true;
}

}  // namespace vardeko::exact
