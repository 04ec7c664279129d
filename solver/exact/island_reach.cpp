#include "solver/exact/island_reach.h"

#include <span>

namespace vardeko::exact {

namespace {
constexpr int kNobody = -1;
constexpr int kSeveral = -2;
}  // namespace

void IslandReach::MarkReached(int cell, int island) {
  int& by = reached_by_[cell];
  if (by == kNobody) by = island;
  else if (by != island) by = kSeveral;
}

void IslandReach::MarkNear(int cell, int owner) {
  int& near = near_new_owner_[cell];
  if (near == kNobody) {
    near = owner;
    near_cells_.push_back(cell);
  } else if (near != owner) {
    near = kSeveral;
  }
}

bool IslandReach::Touched(const Span& span) const {
  // An island's search can only lose cells to a new owner, and only where
  // it reached the group or a cell beside it.
  const int island = static_cast<int>(&span - island_span_.data());
  for (std::size_t i = span.region_begin; i < span.region_end; ++i) {
    const int near = near_new_owner_[last_region_[i]];
    if (near != kNobody && near != island) return true;
  }
  return false;
}

bool IslandReach::Run(const ExactPuzzle& p, const States& states, const LandComponents& land,
                      std::vector<Assignment>& found) {
  PrepareScratch(p.Size());
  // A clueless group that only one island can reach is part of that island
  // in every solution: once known, it keeps the other islands away as the
  // island itself does. So the searches repeat while such owners turn up.
  StartOwners(land);
  const std::size_t first_found = found.size();
  bool first_round = true;
  do {
    StartRound(p.Size(), first_found, found);
    FindBesideIslands(p, states, land, first_round);
    if (!GrowIslands(p, states, land, first_round, first_found, found)) return false;
    first_round = false;
  } while (TakeNewOwners(p, land));
  if (!DrownUnreached(p, states, land, first_found, found)) return false;
  return LeadOutCluelessLand(p, states, land, found);
}

void IslandReach::PrepareScratch(int size) {
  if (static_cast<int>(visit_stamp_.size()) == size) return;
  visit_stamp_.assign(size, 0);
  region_stamp_.assign(size, 0);
  walk_.Reset(size);
  near_new_owner_.assign(size, kNobody);
  near_cells_.clear();
  stamp_ = 0;
}

void IslandReach::StartOwners(const LandComponents& land) {
  const auto& components = land.Components();
  const int group_count = static_cast<int>(components.size());
  owner_.assign(group_count, kNobody);
  for (int group = 0; group < group_count; ++group)
    if (components[group].clue > 0) owner_[group] = group;
  island_span_.assign(group_count, Span{});
  kept_region_.clear();
  kept_found_.clear();
}

void IslandReach::StartRound(int size, std::size_t first_found, std::vector<Assignment>& found) {
  found.resize(first_found);
  sources_.clear();
  // What the last round found for each island, to replay those that the
  // new owners cannot have changed.
  kept_region_.swap(last_region_);
  kept_found_.swap(last_found_);
  kept_region_.clear();
  kept_found_.clear();
  reached_by_.assign(size, kNobody);
}

void IslandReach::FindBesideIslands(const ExactPuzzle& p, const States& states, const LandComponents& land,
                                    bool first_round) {
  const auto& component_of = land.ComponentOf();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  const auto find_beside = [&](int cell) {
    int beside = kNobody;
    for (const int step : steps) {
      const int group = component_of[cell + step];
      if (group < 0 || owner_[group] < 0) continue;
      if (beside == kNobody) beside = owner_[group];
      else if (beside != owner_[group]) beside = kSeveral;
    }
    beside_island_[cell] = beside;
  };
  if (first_round) {
    beside_island_.assign(p.Size(), kNobody);
    for (const int cell : p.playing)
      if (states[cell] == kUnknown) find_beside(cell);
  } else {
    // Only the cells beside the groups that got an owner can change.
    for (const int cell : near_cells_)
      if (states[cell] == kUnknown) find_beside(cell);
  }
}

bool IslandReach::GrowIslands(const ExactPuzzle& p, const States& states, const LandComponents& land,
                              bool first_round, std::size_t first_found, std::vector<Assignment>& found) {
  const auto& components = land.Components();
  const int group_count = static_cast<int>(components.size());
  for (int island = 0; island < group_count; ++island) {
    const LandComponent& group = components[island];
    if (group.clue == 0) continue;
    if (group.size == group.clue) {
      for (int i = 0; i < group.size; ++i) MarkReached(land.Members(island)[i], island);
      continue;
    }
    Span& span = island_span_[island];
    const std::size_t found_before = found.size();
    if (first_round || Touched(span)) {
      span.region_begin = kept_region_.size();
      if (!GrowIsland(p, states, land, island, found)) {
        failed_group_ = island;
        return false;
      }
    } else {
      ReplayIsland(island, span, found);
    }
    span.region_end = kept_region_.size();
    span.found_begin = kept_found_.size();
    kept_found_.insert(kept_found_.end(), found.begin() + found_before, found.end());
    span.found_end = kept_found_.size();
    sources_.resize(found.size() - first_found, island);
  }
  return true;
}

void IslandReach::ReplayIsland(int island, Span& span, std::vector<Assignment>& found) {
  const std::size_t region_begin = kept_region_.size();
  for (std::size_t i = span.region_begin; i < span.region_end; ++i) {
    MarkReached(last_region_[i], island);
    kept_region_.push_back(last_region_[i]);
  }
  found.insert(found.end(), last_found_.begin() + span.found_begin, last_found_.begin() + span.found_end);
  span.region_begin = region_begin;
}

bool IslandReach::TakeNewOwners(const ExactPuzzle& p, const LandComponents& land) {
  const auto& components = land.Components();
  const int group_count = static_cast<int>(components.size());
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  // Another search is worth it only when an island other than the new
  // owner reached a cell beside the group: nothing else would change.
  bool new_owner = false;
  for (const int cell : near_cells_) near_new_owner_[cell] = kNobody;
  near_cells_.clear();
  for (int group = 0; group < group_count; ++group) {
    if (owner_[group] != kNobody) continue;
    const int by = reached_by_[land.Members(group)[0]];
    if (by < 0) continue;
    owner_[group] = by;
    // The group and the cells beside it are closed to other islands now.
    for (int i = 0; i < components[group].size; ++i) {
      const int member = land.Members(group)[i];
      MarkNear(member, by);
      for (const int step : steps) MarkNear(member + step, by);
    }
    for (int i = 0; i < components[group].size && !new_owner; ++i) {
      for (const int step : steps) {
        const int other = reached_by_[land.Members(group)[i] + step];
        if (other != kNobody && other != by) new_owner = true;
      }
    }
  }
  return new_owner;
}

bool IslandReach::DrownUnreached(const ExactPuzzle& p, const States& states, const LandComponents& land,
                                 std::size_t first_found, std::vector<Assignment>& found) {
  for (const int cell : p.playing) {
    if (reached_by_[cell] != kNobody) continue;
    if (states[cell] == kLand) {  // land that no clue can take in
      failed_group_ = land.ComponentOf()[cell];
      return false;
    }
    if (states[cell] == kUnknown) found.push_back({cell, kWater});
  }
  sources_.resize(found.size() - first_found, kNobody);
  return true;
}

bool IslandReach::LeadOutCluelessLand(const ExactPuzzle& p, const States& states, const LandComponents& land,
                                      std::vector<Assignment>& found) {
  const auto& components = land.Components();
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  // A clueless land group must join some clue: with one way out, it takes it.
  for (int group = 0; group < static_cast<int>(components.size()); ++group) {
    if (components[group].clue > 0) continue;
    int exit = -1;
    int exits = 0;
    ++stamp_;
    for (int i = 0; i < components[group].size && exits < 2; ++i) {
      const int cell = land.Members(group)[i];
      for (const int step : steps) {
        const int neighbour = cell + step;
        if (states[neighbour] != kUnknown || visit_stamp_[neighbour] == stamp_) continue;
        visit_stamp_[neighbour] = stamp_;
        exit = neighbour;
        ++exits;
      }
    }
    if (exits == 0) {
      failed_group_ = group;
      return false;
    }
    if (exits == 1) {
      found.push_back({exit, kLand});
      sources_.push_back(group);
    }
  }
  return true;
}

bool IslandReach::GrowIsland(const ExactPuzzle& p, const States& states, const LandComponents& land,
                             int island, std::vector<Assignment>& found) {
  const auto& component_of = land.ComponentOf();
  const auto& components = land.Components();
  const LandComponent& group = components[island];
  const int remaining = group.clue - group.size;
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  if (static_cast<int>(buckets_.size()) < remaining + 1) buckets_.resize(remaining + 1);
  for (int d = 0; d <= remaining; ++d) buckets_[d].clear();

  ++stamp_;
  // The region goes straight to the kept results, to be replayed later.
  region_begin_ = kept_region_.size();
  for (int i = 0; i < group.size; ++i) {
    const int cell = land.Members(island)[i];
    visit_stamp_[cell] = stamp_;
    region_stamp_[cell] = stamp_;
    kept_region_.push_back(cell);
    MarkReached(cell, island);
    buckets_[0].push_back(cell);
  }
  int reachable = 0;
  int exits = 0;
  int exit = -1;
  for (int d = 0; d < remaining; ++d) {
    // Index loop: pushes go to later buckets only, but keep it robust.
    for (std::size_t i = 0; i < buckets_[d].size(); ++i) {
      const int cell = buckets_[d][i];
      for (const int step : steps) {
        const int next = cell + step;
        if (visit_stamp_[next] == stamp_) continue;
        const std::uint8_t state = states[next];
        if (state == kUnknown) {
          visit_stamp_[next] = stamp_;
          const int beside = beside_island_[next];
          if (beside != kNobody && beside != island) continue;  // would merge two clues
          MarkReached(next, island);
          region_stamp_[next] = stamp_;
          kept_region_.push_back(next);
          ++reachable;
          if (d == 0) {
            ++exits;
            exit = next;
          }
          if (d + 1 < remaining) buckets_[d + 1].push_back(next);
        } else if (state == kLand) {
          const int other = component_of[next];
          if (components[other].clue > 0) continue;  // cannot happen: it would be our group
          if (owner_[other] != kNobody && owner_[other] != island) continue;
          const int cost = d + components[other].size;
          if (cost > remaining) continue;
          for (int k = 0; k < components[other].size; ++k) {
            const int member = land.Members(other)[k];
            visit_stamp_[member] = stamp_;
            region_stamp_[member] = stamp_;
            kept_region_.push_back(member);
            MarkReached(member, island);
            if (cost < remaining) buckets_[cost].push_back(member);
          }
          reachable += components[other].size;
        }
      }
    }
  }
  if (reachable < remaining) return false;
  if (exits == 1) found.push_back({exit, kLand});
  // A region with room for the island twice over rarely has a cell that
  // every shape needs, and the search for one is a large share of the cost.
  else if (exits > 1 && group.size + reachable < 2 * group.clue)
    FindNeededCells(p, states, land.Members(island)[0], group.size + reachable, group.clue, found);
  return true;
}

void IslandReach::FindNeededCells(const ExactPuzzle& p, const States& states, int root, int region_size,
                                  int clue, std::vector<Assignment>& found) {
  // The island is connected and holds the root, so without a cut cell it
  // keeps only the part outside the subtrees that cell cuts off.
  const std::span<const int> region(kept_region_.data() + region_begin_, kept_region_.size() - region_begin_);
  walk_.Forget(region);
  walk_.Walk(root, p.stride, [&](int cell) { return region_stamp_[cell] == stamp_; }, [](int) { return 1; });
  for (const int cell : region) {
    if (states[cell] != kUnknown || !walk_.Visited(cell)) continue;
    if (region_size - 1 - walk_.CutWeight(cell) < clue) found.push_back({cell, kLand});
  }
}

}  // namespace vardeko::exact
