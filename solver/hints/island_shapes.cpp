#include "solver/hints/island_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace vardeko::hints {

using namespace exact;

namespace {
// Both are negative so that they cannot collide with an index. They serve two tables: beside_clue_
// holds group numbers, coverer_ holds positions in islands_.
constexpr int kNone = -1;
constexpr int kSeveral = -2;
}  // namespace

// A shape may take an open cell only if no other clued group lies beside it, since that would join
// two islands. The answer depends on island_, so Enumerate must set that first.
bool IslandShapes::Allowed(int cell) const {
  const int beside = beside_clue_[cell];
  return (*states_)[cell] == kUnknown && (beside == kNone || beside == islands_[island_].group);
}

bool IslandShapes::Run(const ExactPuzzle& p, const States& states, const LandComponents& land) {
  p_ = &p;
  states_ = &states;
  land_ = &land;
  steps_[0] = -p.stride;
  steps_[1] = p.stride;
  steps_[2] = -1;
  steps_[3] = 1;
  islands_.clear();
  shapes_.clear();
  shape_cells_.clear();
  found_.clear();
  failure_ = Failure::None;
  failed_at_ = -1;
  water_work_ = 0;
  pair_water_work_ = 0;

  const int size = p.Size();
  const auto& component_of = land.ComponentOf();
  const auto& groups = land.Components();
  beside_clue_.assign(size, kNone);
  for (const int cell : p.playing) {
    if (states[cell] != kUnknown) continue;
    int& beside = beside_clue_[cell];
    for (const int step : steps_) {
      const int group = component_of[cell + step];
      if (group < 0 || groups[group].clue == 0) continue;
      beside = beside == kNone || beside == group ? group : kSeveral;
    }
  }
  in_set_.assign(size, 0);
  seen_.assign(size, 0);
  border_stamp_.assign(size, 0);
  border_mark_ = 0;
  work_ = states;
  placed_water_.Reset(p, states);

  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    if (groups[group].clue == 0 || groups[group].Complete()) continue;
    islands_.push_back({group, groups[group].clue - groups[group].size});
    // With the water checks spent, an island's listing reads only the
    // cells near it.
    const bool local = water_work_ > limits_.water_checks;
    if (!local || !ListedBefore(islands_.back())) {
      Enumerate(static_cast<int>(islands_.size()) - 1);
      if (local) RememberListing(islands_.back());
    }
    const Island& island = islands_.back();
    if (!island.open && island.shape_count == 0) {
      failure_ = Failure::IslandCannotFit;
      failed_at_ = group;
      return false;
    }
  }

  MarkNearOpenIslands();
  for (bool changed = true; changed;) {
    changed = false;
    ComputeCoverers();
    if (!FilterBlocksAndOwners(changed)) return false;
    if (changed) continue;
    if (!FilterPairs(changed)) return false;
  }
  ComputeCoverers();
  Conclude();
  return true;
}

// How far an island's listing reads from its cells: its shapes reach
// `remaining` cells out, their borders one more, the 2x2 blocks at the
// borders two more.
constexpr int kReadBeyondShapes = 3;

void IslandShapes::RegionAround(const Island& island, int distance, std::vector<int>& region) {
  const ExactPuzzle& p = *p_;
  region_depth_.resize(p.Size(), -1);
  region.clear();
  const int* members = land_->Members(island.group);
  for (int i = 0; i < land_->Components()[island.group].size; ++i) {
    region_depth_[members[i]] = 0;
    region.push_back(members[i]);
  }
  for (std::size_t next = 0; next < region.size(); ++next) {
    const int cell = region[next];
    if (region_depth_[cell] == distance) continue;
    for (const int step : steps_) {
      const int to = cell + step;
      if (to < 0 || to >= p.Size() || region_depth_[to] >= 0) continue;
      if ((step == 1 || step == -1) && to / p.stride != cell / p.stride) continue;  // no wrapping
      region_depth_[to] = region_depth_[cell] + 1;
      region.push_back(to);
    }
  }
  for (const int cell : region) region_depth_[cell] = -1;
}

bool IslandShapes::ListedBefore(Island& island) {
  const LandComponent& group = land_->Components()[island.group];
  const int* members = land_->Members(island.group);
  const auto known = listed_.find(members[0]);
  if (known == listed_.end()) return false;
  const ListedIsland& listed = known->second;
  if (listed.members.size() != static_cast<std::size_t>(group.size) ||
      !std::equal(listed.members.begin(), listed.members.end(), members))
    return false;
  const States& states = *states_;
  for (std::size_t i = 0; i < listed.region.size(); ++i)
    if (states[listed.region[i]] != listed.states[i]) return false;
  // The land groups it could take in are the same groups.
  const auto& component_of = land_->ComponentOf();
  for (std::size_t at = 0; at < listed.groups.size();) {
    const int size = listed.groups[at];
    const int* cells = listed.groups.data() + at + 1;
    const int now = component_of[cells[0]];
    if (now < 0 || land_->Components()[now].size != size || !std::equal(cells, cells + size, land_->Members(now)))
      return false;
    at += 1 + static_cast<std::size_t>(size);
  }
  island.open = listed.open;
  island.first_shape = static_cast<int>(shapes_.size());
  island.shape_count = static_cast<int>(listed.shapes.size());
  const int offset = static_cast<int>(shape_cells_.size());
  for (Shape shape : listed.shapes) {
    shape.begin += offset;
    shapes_.push_back(shape);
  }
  shape_cells_.insert(shape_cells_.end(), listed.cells.begin(), listed.cells.end());
  island.top = listed.top;
  island.bottom = listed.bottom;
  island.left = listed.left;
  island.right = listed.right;
  return true;
}

void IslandShapes::RememberListing(const Island& island) {
  // Kept small: a few megabytes at most for each finder's shapes.
  constexpr std::size_t kMostKept = 1 << 20;
  const LandComponent& group = land_->Components()[island.group];
  const int* members = land_->Members(island.group);
  ListedIsland& listed = listed_[members[0]];
  listed_weight_ -= std::min(listed_weight_, listed.Weight());
  listed.members.assign(members, members + group.size);
  RegionAround(island, island.remaining + kReadBeyondShapes, listed.region);
  const States& states = *states_;
  const auto& component_of = land_->ComponentOf();
  listed.states.clear();
  listed.groups.clear();
  group_seen_.assign(land_->Components().size(), 0);
  group_seen_[island.group] = 1;
  for (const int cell : listed.region) {
    listed.states.push_back(states[cell]);
    const int other = states[cell] == kLand ? component_of[cell] : -1;
    if (other < 0 || group_seen_[other]) continue;
    group_seen_[other] = 1;
    const int size = land_->Components()[other].size;
    listed.groups.push_back(size);
    listed.groups.insert(listed.groups.end(), land_->Members(other), land_->Members(other) + size);
  }
  listed.open = island.open;
  listed.shapes.assign(shapes_.begin() + island.first_shape,
                       shapes_.begin() + island.first_shape + island.shape_count);
  const int offset = island.shape_count > 0 ? listed.shapes.front().begin : 0;
  for (Shape& shape : listed.shapes) shape.begin -= offset;
  listed.cells.assign(shape_cells_.begin() + offset, island.shape_count > 0 ? shape_cells_.end() : shape_cells_.begin() + offset);
  listed.top = island.top;
  listed.bottom = island.bottom;
  listed.left = island.left;
  listed.right = island.right;
  listed_weight_ += listed.Weight();
  if (listed_weight_ > kMostKept) {
    listed_.clear();
    listed_weight_ = 0;
  }
}

// Seeds the search with the island's own land and the allowed open cells beside it, then lets
// Extend grow from there. Marks set in seen_ and in_set_ are taken back afterwards, so the next
// island starts from zeros without clearing whole arrays.
void IslandShapes::Enumerate(int index) {
  Island& island = islands_[index];
  island_ = index;
  const LandComponent& group = land_->Components()[island.group];
  target_ = group.clue;
  island_steps_ = 0;
  island.first_shape = static_cast<int>(shapes_.size());
  current_.clear();
  // Sized before the recursion because Extend holds references into untried_, which a resize would
  // invalidate. Each depth adds at least one cell, so from one land cell and a clue of 5 the depth
  // reaches 3, well inside the 7 lists.
  if (untried_.size() < static_cast<std::size_t>(target_) + 2) untried_.resize(target_ + 2);
  std::vector<int>& first = untried_[0];
  first.clear();
  const int* members = land_->Members(island.group);
  for (int i = 0; i < group.size; ++i) {
    in_set_[members[i]] = 1;
    seen_[members[i]] = 1;
    current_.push_back(members[i]);
  }
  std::vector<int> seen_here;
  for (int i = 0; i < group.size; ++i) {
    for (const int step : steps_) {
      const int next = members[i] + step;
      if (seen_[next] || !Allowed(next)) continue;
      seen_[next] = 1;
      seen_here.push_back(next);
      first.push_back(next);
    }
  }
  Extend(0, group.size);
  for (const int cell : seen_here) seen_[cell] = 0;
  for (int i = 0; i < group.size; ++i) in_set_[members[i]] = seen_[members[i]] = 0;
  // A partial list would make "every shape covers this cell" untrue, so it is dropped whole. The
  // cell store is cut back to the end of the last shape kept: begin 40 with 5 cells and 7 border
  // cells leaves 52 entries.
  if (island.open) {
    shapes_.resize(island.first_shape);
    island.shape_count = 0;
    if (shapes_.empty()) shape_cells_.clear();
    else shape_cells_.resize(shapes_.back().begin + shapes_.back().cells + shapes_.back().border);
  } else {
    island.shape_count = static_cast<int>(shapes_.size()) - island.first_shape;
    if (island.shape_count > 0) {
      island.top = island.left = p_->Size();
      // This island's shapes are the last ones stored, so running to the end of shape_cells_
      // visits just them. The box spans their borders as well as their cells.
      for (int i = shapes_[island.first_shape].begin; i < static_cast<int>(shape_cells_.size()); ++i) {
        const int row = shape_cells_[i] / p_->stride;
        const int col = shape_cells_[i] % p_->stride;
        island.top = std::min(island.top, row);
        island.bottom = std::max(island.bottom, row);
        island.left = std::min(island.left, col);
        island.right = std::max(island.right, col);
      }
    }
  }
}

// The argument size counts the cells in current_ on entry. A cell taken from the list keeps its
// seen_ mark, which is what stops later branches at this depth from picking it up again.
void IslandShapes::Extend(std::size_t depth, int size) {
  // Redelmeier's method: each untried cell is taken once, then kept out
  // of the later branches, so every shape comes up exactly once.
  const States& states = *states_;
  const auto& component_of = land_->ComponentOf();
  Island& island = islands_[island_];
  std::vector<int>& untried = untried_[depth];
  while (!untried.empty()) {
    // The count runs across the island's whole recursion, not per depth. Once it passes the limit,
    // open makes every caller undo its own cell and return.
    if (++island_steps_ > limits_.steps_per_island) {
      island.open = true;
      return;
    }
    const int cell = untried.back();
    untried.pop_back();
    // Land beside the new cell joins the island with it.
    const std::size_t added_from = current_.size();
    in_set_[cell] = 1;
    current_.push_back(cell);
    // Goes by index because push_back may move the vector. The land absorbed here carries no clue:
    // Allowed has refused cells beside another clued group.
    for (std::size_t i = added_from; i < current_.size(); ++i) {
      for (const int step : steps_) {
        const int next = current_[i] + step;
        if (states[next] != kLand || in_set_[next]) continue;
        const int group = component_of[next];
        const int* members = land_->Members(group);
        for (int k = 0; k < land_->Components()[group].size; ++k) {
          in_set_[members[k]] = 1;
          current_.push_back(members[k]);
        }
      }
    }
    // Absorbed land can overshoot: from size 3, a cell that pulls in a group of 2 gives 6, and
    // with a target of 5 neither branch below applies and the shape is dropped.
    const int grown = size + static_cast<int>(current_.size() - added_from);
    if (grown == target_) {
      Record();
    } else if (grown < target_) {
      std::vector<int>& next_untried = untried_[depth + 1];
      // The child gets its own copy, since it empties the list while this depth still needs the
      // remaining cells.
      next_untried = untried;
      const std::size_t fresh_from = next_untried.size();
      for (std::size_t i = added_from; i < current_.size(); ++i) {
        for (const int step : steps_) {
          const int next = current_[i] + step;
          if (seen_[next] || in_set_[next] || !Allowed(next)) continue;
          seen_[next] = 1;
          next_untried.push_back(next);
        }
      }
      // The child consumes its list; remember what it marked to unmark it.
      std::vector<int> fresh(next_untried.begin() + static_cast<std::ptrdiff_t>(fresh_from), next_untried.end());
      Extend(depth + 1, grown);
      // Sibling branches must be able to discover these cells anew; left marked, they would be
      // missing from later shapes.
      for (const int marked : fresh) seen_[marked] = 0;
    }
    for (std::size_t i = added_from; i < current_.size(); ++i) in_set_[current_[i]] = 0;
    current_.resize(added_from);
    // Leaves only after the undo above, so that in_set_ and current_ are consistent for the
    // caller.
    if (island.open) return;
  }
}

bool IslandShapes::WaterStaysJoined(const std::vector<int>& border) {
  if (water_work_ > limits_.water_checks) return true;  // out of budget: keep the shape
  water_work_ += static_cast<long>(p_->playing.size());
  const PlacedWater::Answer quick = placed_water_.Judge(current_, border);
  if (quick != PlacedWater::Unsure) return quick == PlacedWater::Joined;
  for (const int cell : current_) work_[cell] = kLand;
  for (const int cell : border) work_[cell] = kWater;
  water_found_.clear();
  const bool joined = water_.Run(*p_, work_, water_found_);
  for (const int cell : current_) work_[cell] = (*states_)[cell];
  for (const int cell : border) work_[cell] = kUnknown;
  return joined;
}

bool IslandShapes::PairKeepsWaterJoined(const Shape& first, const Shape& second) {
  if (pair_water_work_ > limits_.pair_water_checks) return true;  // out of budget: keep the pair
  pair_water_work_ += static_cast<long>(p_->playing.size());
  const auto place = [&](const Shape& shape, bool undo) {
    for (int i = 0; i < shape.cells + shape.border; ++i) {
      const int cell = shape_cells_[shape.begin + i];
      work_[cell] = undo ? (*states_)[cell] : static_cast<std::uint8_t>(i < shape.cells ? kLand : kWater);
    }
  };
  place(first, false);
  place(second, false);
  bool joined = true;
  // The two borders together must not close a 2x2 pool either.
  const int stride = p_->stride;
  for (const Shape* shape : {&first, &second}) {
    for (int i = shape->cells; i < shape->cells + shape->border && joined; ++i) {
      const int cell = shape_cells_[shape->begin + i];
      for (const int top_left : {cell - stride - 1, cell - stride, cell - 1, cell}) {
        const int block[4] = {top_left, top_left + 1, top_left + stride, top_left + stride + 1};
        if (std::all_of(block, block + 4, [&](int b) { return work_[b] == kWater; })) joined = false;
      }
    }
  }
  if (joined) {
    pair_land_.clear();
    pair_water_.clear();
    for (const Shape* shape : {&first, &second}) {
      const int* cells = shape_cells_.data() + shape->begin;
      pair_land_.insert(pair_land_.end(), cells, cells + shape->cells);
      pair_water_.insert(pair_water_.end(), cells + shape->cells, cells + shape->cells + shape->border);
    }
    const PlacedWater::Answer quick = placed_water_.Judge(pair_land_, pair_water_);
    if (quick != PlacedWater::Unsure) {
      joined = quick == PlacedWater::Joined;
    } else {
      water_found_.clear();
      joined = water_.Run(*p_, work_, water_found_);
    }
  }
  place(second, true);
  place(first, true);
  return joined;
}

// Takes current_ at full size. The open cells around it would then all have to be water, so the
// shape is stored only if that water closes no pool and leaves the rest joined.
void IslandShapes::Record() {
  const States& states = *states_;
  const int stride = p_->stride;
  // A new stamp for each shape makes the marks of earlier ones stale without clearing the array.
  ++border_mark_;
  border_.clear();
  for (const int cell : current_) {
    for (const int step : steps_) {
      const int next = cell + step;
      if (states[next] != kUnknown || in_set_[next] || border_stamp_[next] == border_mark_) continue;
      border_stamp_[next] = border_mark_;
      border_.push_back(next);
    }
  }
  // The water around the shape must not close a 2x2 pool.
  for (const int cell : border_) {
    for (const int top_left : {cell - stride - 1, cell - stride, cell - 1, cell}) {
      bool pool = true;
      for (const int in_block : {top_left, top_left + 1, top_left + stride, top_left + stride + 1}) {
        const std::uint8_t state = states[in_block];
        // An unknown cell outside the border may still become land, so it keeps the block from
        // counting as a pool.
        if (state != kWater && !(state == kUnknown && border_stamp_[in_block] == border_mark_)) {
          pool = false;
          break;
        }
      }
      if (pool) return;
    }
  }
  if (!WaterStaysJoined(border_)) return;
  Island& island = islands_[island_];
  // Only shapes that passed the tests count towards the limit. The first one beyond it makes the
  // island open, and Enumerate then discards the list.
  if (static_cast<int>(shapes_.size()) - island.first_shape >= limits_.shapes_per_island) {
    island.open = true;
    return;
  }
  // The start is taken before the cells are appended. Cells come first, then border: begin 40 with
  // 5 and 7 means 40 to 44 are land and 45 to 51 water, the split other loops rely on.
  shapes_.push_back({static_cast<int>(shape_cells_.size()), static_cast<int>(current_.size()),
                     static_cast<int>(border_.size())});
  shape_cells_.insert(shape_cells_.end(), current_.begin(), current_.end());
  shape_cells_.insert(shape_cells_.end(), border_.begin(), border_.end());
}

void IslandShapes::MarkNearOpenIslands() {
  // Cells within the open islands' remaining size, by steps in any
  // direction: a bound that needs no search.
  const ExactPuzzle& p = *p_;
  near_open_.assign(p.Size(), 0);
  std::vector<int> distance(p.Size(), -1);
  std::vector<int> queue;
  for (const Island& island : islands_) {
    if (!island.open) continue;
    queue.clear();
    // Distances start afresh for each island, since a cell far from one may be near another and
    // must be expanded for both.
    std::fill(distance.begin(), distance.end(), -1);
    const int* members = land_->Members(island.group);
    for (int i = 0; i < land_->Components()[island.group].size; ++i) {
      distance[members[i]] = 0;
      queue.push_back(members[i]);
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const int cell = queue[next];
      near_open_[cell] = 1;
      // A cell at the limit is still marked, just not expanded: with 3 cells left to add, marks
      // reach 3 steps from the island's land.
      if (distance[cell] == island.remaining) continue;
      for (const int step : steps_) {
        const int to = cell + step;
        if (to < 0 || to >= p.Size() || distance[to] >= 0) continue;
        // Stay on the grid: a step left or right must not wrap a row.
        if ((step == 1 || step == -1) && to / p.stride != cell / p.stride) continue;
        distance[to] = distance[cell] + 1;
        queue.push_back(to);
      }
    }
  }
}

void IslandShapes::ComputeCoverers() {
  coverer_.assign(p_->Size(), kNone);
  // Old stamps survive between runs of the same size, so mark_stamp_ must keep rising; setting it
  // back would make stale marks look current.
  if (mark_.size() != coverer_.size()) mark_.assign(coverer_.size(), 0);
  for (int index = 0; index < static_cast<int>(islands_.size()); ++index) {
    const Island& island = islands_[index];
    if (island.open) continue;
    ++mark_stamp_;
    for (int s = island.first_shape; s < island.first_shape + island.shape_count; ++s) {
      const Shape& shape = shapes_[s];
      if (!shape.alive) continue;
      for (int i = 0; i < shape.cells; ++i) {
        const int cell = shape_cells_[shape.begin + i];
        if (mark_[cell] == mark_stamp_) continue;
        mark_[cell] = mark_stamp_;
        // The stamp lets an island count once per cell however many of its shapes cover it, so
        // kSeveral means different islands.
        coverer_[cell] = coverer_[cell] == kNone ? index : kSeveral;
      }
    }
  }
}

// Kills the living shapes that cover none of the targets; covering one is enough. False means that
// no shape is left.
bool IslandShapes::KeepShapesCovering(Island& island, const std::vector<int>& targets, bool& changed) {
  ++mark_stamp_;
  for (const int cell : targets) mark_[cell] = mark_stamp_;
  int alive = 0;
  for (int s = island.first_shape; s < island.first_shape + island.shape_count; ++s) {
    Shape& shape = shapes_[s];
    if (!shape.alive) continue;
    bool covers = false;
    for (int i = 0; i < shape.cells && !covers; ++i) covers = mark_[shape_cells_[shape.begin + i]] == mark_stamp_;
    if (covers) {
      ++alive;
    } else {
      shape.alive = false;
      changed = true;
    }
  }
  return alive > 0;
}

// Works from coverer_ as it stood at the start of the round. Shapes killed meanwhile can only make
// that table too generous, so a deduction may come a round late but is not wrong.
bool IslandShapes::FilterBlocksAndOwners(bool& changed) {
  const ExactPuzzle& p = *p_;
  const States& states = *states_;
  // Every 2x2 block needs land; when one island alone can give it, its
  // shapes must.
  std::vector<int> targets;
  for (const int cell : p.playing) {
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    bool open_block = true;
    for (const int b : block) open_block = open_block && (states[b] == kWater || states[b] == kUnknown);
    if (!open_block) continue;
    targets.clear();
    int who = kNone;
    for (const int b : block) {
      if (states[b] != kUnknown) continue;
      targets.push_back(b);
      const int by = coverer_[b];
      if (by == kSeveral || near_open_[b]) who = kSeveral;
      else if (by >= 0 && who != kSeveral) who = who == kNone || who == by ? by : kSeveral;
      if (who == kSeveral) break;
    }
    if (who == kSeveral) continue;
    if (who == kNone) {
      failure_ = Failure::PoolUnbreakable;
      // Here failed_at_ is the block's top left cell; for the other failures it is a group number,
      // so it must be read together with failure_.
      failed_at_ = cell;
      return false;
    }
    if (!KeepShapesCovering(islands_[who], targets, changed)) {
      failure_ = Failure::IslandCannotFit;
      failed_at_ = islands_[who].group;
      return false;
    }
  }
  // Clueless land must join an island; when only one can take it in, it does.
  const auto& groups = land_->Components();
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    if (groups[group].clue > 0) continue;
    // One member stands for the whole group, because Extend takes in all of a land group or none
    // of it.
    const int cell = land_->Members(group)[0];
    if (near_open_[cell] || coverer_[cell] == kSeveral) continue;
    if (coverer_[cell] == kNone) {
      failure_ = Failure::LandUnclaimed;
      failed_at_ = group;
      return false;
    }
    Island& island = islands_[coverer_[cell]];
    targets.assign(1, cell);
    if (!KeepShapesCovering(island, targets, changed)) {
      failure_ = Failure::IslandCannotFit;
      failed_at_ = island.group;
      return false;
    }
  }
  return true;
}

// Visits each pair in both orders and kills shapes of the first island only; the second gets its
// turn when the roles swap.
bool IslandShapes::FilterPairs(bool& changed) {
  // A shape is kept only when each neighbouring island still has a shape
  // that neither overlaps it nor touches it.
  for (Island& first : islands_) {
    if (first.open || first.shape_count > limits_.pair_shapes) continue;
    for (const Island& second : islands_) {
      if (&first == &second || second.open || second.shape_count > limits_.pair_shapes || !first.Meets(second))
        continue;
      ++mark_stamp_;
      const int second_mark = mark_stamp_;
      for (int t = second.first_shape; t < second.first_shape + second.shape_count; ++t) {
        const Shape& shape = shapes_[t];
        if (!shape.alive) continue;
        for (int i = 0; i < shape.cells; ++i) mark_[shape_cells_[shape.begin + i]] = second_mark;
      }
      // A cheap test first: if no shape of the first island, border included, meets a cell of the
      // second, no pair can clash and the costly loop is skipped.
      bool near = false;
      for (int s = first.first_shape; s < first.first_shape + first.shape_count && !near; ++s) {
        const Shape& shape = shapes_[s];
        if (!shape.alive) continue;
        for (int i = 0; i < shape.cells + shape.border && !near; ++i)
          near = mark_[shape_cells_[shape.begin + i]] == second_mark;
      }
      if (!near) continue;
      int alive = 0;
      for (int s = first.first_shape; s < first.first_shape + first.shape_count; ++s) {
        Shape& shape = shapes_[s];
        if (!shape.alive) continue;
        ++mark_stamp_;
        for (int i = 0; i < shape.cells + shape.border; ++i) mark_[shape_cells_[shape.begin + i]] = mark_stamp_;
        bool room = false;
        for (int t = second.first_shape; t < second.first_shape + second.shape_count && !room; ++t) {
          const Shape& other = shapes_[t];
          if (!other.alive) continue;
          bool clash = false;
          // The second island's cells may lie neither in this shape nor in its border. Two borders
          // may overlap, since that is shared water.
          for (int i = 0; i < other.cells && !clash; ++i) clash = mark_[shape_cells_[other.begin + i]] == mark_stamp_;
          room = !clash && PairKeepsWaterJoined(shape, other);
        }
        if (room) {
          ++alive;
        } else {
          shape.alive = false;
          changed = true;
        }
      }
      if (alive == 0) {
        failure_ = Failure::IslandCannotFit;
        failed_at_ = first.group;
        return false;
      }
    }
  }
  return true;
}

// Counts, island by island, how many living shapes hold a cell and how many border it. With 3
// shapes alive, 3 holding a cell make it land, while 2 holding and 1 bordering decide nothing.
void IslandShapes::Conclude() {
  const States& states = *states_;
  std::vector<int> in_count(p_->Size(), 0);
  std::vector<int> border_count(p_->Size(), 0);
  std::vector<int> touched;
  for (const Island& island : islands_) {
    if (island.open) continue;
    int alive = 0;
    touched.clear();
    for (int s = island.first_shape; s < island.first_shape + island.shape_count; ++s) {
      const Shape& shape = shapes_[s];
      if (!shape.alive) continue;
      ++alive;
      for (int i = 0; i < shape.cells + shape.border; ++i) {
        const int cell = shape_cells_[shape.begin + i];
        if (in_count[cell] == 0 && border_count[cell] == 0) touched.push_back(cell);
        ++(i < shape.cells ? in_count : border_count)[cell];
      }
    }
    for (const int cell : touched) {
      if (states[cell] == kUnknown) {
        if (in_count[cell] == alive) found_.push_back({cell, kLand, Rule::IslandCovers, island.group});
        else if (border_count[cell] == alive) found_.push_back({cell, kWater, Rule::IslandTouches, island.group});
      }
      // The counters are shared by all islands, so the touched cells go back to zero before the
      // next one.
      in_count[cell] = border_count[cell] = 0;
    }
  }
  // Needs near_open_ as well, because open islands are absent from coverer_. A cell already found
  // as water beside an island can be listed here again, so found_ may name a cell more than once.
  for (const int cell : p_->playing)
    if (states[cell] == kUnknown && coverer_[cell] == kNone && !near_open_[cell])
      found_.push_back({cell, kWater, Rule::NoIslandFits, -1});
}

}  // namespace vardeko::hints
