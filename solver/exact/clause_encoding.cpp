#include "solver/exact/clause_encoding.h"

#include <cadical.hpp>

#include <cstdint>
#include <initializer_list>

namespace vardeko::exact {

namespace {

// Hands out variables and passes clauses on to the solver.
class ClauseWriter {
 public:
  explicit ClauseWriter(CaDiCaL::Solver& solver) : solver_(solver) {
    true_ = NewVariable();
    Clause({true_});
  }

  int NewVariable() { return ++variables_; }
  int True() const { return true_; }
  int Variables() const { return variables_; }

  void Clause(std::initializer_list<int> literals) {
    for (const int literal : literals) solver_.add(literal);
    solver_.add(0);
  }
  void Clause(const std::vector<int>& literals) {
    for (const int literal : literals) solver_.add(literal);
    solver_.add(0);
  }

  // At most one of the literals, by a ladder of "one of the first i" variables.
  void AtMostOne(const std::vector<int>& literals) {
    if (literals.size() <= 4) {
      for (std::size_t i = 0; i < literals.size(); ++i)
        for (std::size_t j = i + 1; j < literals.size(); ++j) Clause({-literals[i], -literals[j]});
      return;
    }
    int before = 0;
    for (std::size_t i = 0; i < literals.size(); ++i) {
      const int x = literals[i];
      if (before != 0) Clause({-before, -x});
      if (i + 1 == literals.size()) break;
      const int upto = NewVariable();
      Clause({-x, upto});
      if (before != 0) Clause({-before, upto});
      before = upto;
    }
  }

  // Exactly count of the literals, by a sequential counter whose variable
  // (i, j) says "at least j of the first i", both ways.
  void Exactly(const std::vector<int>& literals, int count) {
    const int m = static_cast<int>(literals.size());
    const int top = count + 1;  // counting past count shows a breach
    std::vector<int> previous(top + 1, -true_);
    std::vector<int> current(top + 1);
    previous[0] = true_;
    for (int i = 1; i <= m; ++i) {
      const int x = literals[i - 1];
      current[0] = true_;
      for (int j = 1; j <= top; ++j) {
        if (j > i) {
          current[j] = -true_;
          continue;
        }
        const int at_least = NewVariable();
        current[j] = at_least;
        Clause({-previous[j], at_least});
        Clause({-x, -previous[j - 1], at_least});
        Clause({-at_least, previous[j], x});
        Clause({-at_least, previous[j], previous[j - 1]});
      }
      previous.swap(current);
    }
    Clause({previous[count]});
    Clause({-previous[top]});
  }

 private:
  CaDiCaL::Solver& solver_;
  int variables_ = 0;
  int true_ = 0;
};

// The cells one island can take in: those within clue - 1 steps of its
// clue, never through water, another clue, or a cell beside another clue
// (land there would join that clue's island).
struct IslandRoom {
  int clue_cell = 0;
  int clue = 0;
  std::vector<int> cells;     // breadth-first order, the clue first
  std::vector<int> distance;  // per entry of cells
};

IslandRoom RoomOf(const ExactPuzzle& p, const States& start, int clue_cell, std::vector<int>& seen) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  IslandRoom reach;
  reach.clue_cell = clue_cell;
  reach.clue = p.clue[clue_cell];
  reach.cells.push_back(clue_cell);
  reach.distance.push_back(0);
  seen[clue_cell] = clue_cell;
  for (std::size_t i = 0; i < reach.cells.size(); ++i) {
    const int cell = reach.cells[i];
    const int d = reach.distance[i];
    if (d >= reach.clue - 1) continue;
    for (const int step : steps) {
      const int next = cell + step;
      if (seen[next] == clue_cell || p.clue[next] > 0) continue;
      if (start[next] == kWater || start[next] == kOutside) continue;
      bool beside_other = false;
      for (const int around : steps) {
        const int other = next + around;
        beside_other = beside_other || (p.clue[other] > 0 && other != clue_cell);
      }
      if (beside_other) continue;
      seen[next] = clue_cell;
      reach.cells.push_back(next);
      reach.distance.push_back(d + 1);
    }
  }
  return reach;
}

}  // namespace

std::optional<ClauseEncoding> EncodeRules(const ExactPuzzle& p, const States& start, CaDiCaL::Solver& solver,
                                          int max_variables) {
  const int size = p.Size();
  const int steps[4] = {-p.stride, p.stride, -1, 1};

  std::vector<IslandRoom> islands;
  std::vector<int> seen(size, -1);
  std::int64_t planned = static_cast<std::int64_t>(p.playing.size()) + 1;
  for (const int cell : p.playing) {
    if (p.clue[cell] == 0) continue;
    islands.push_back(RoomOf(p, start, cell, seen));
    const IslandRoom& reach = islands.back();
    const std::int64_t cells = static_cast<std::int64_t>(reach.cells.size());
    planned += cells * (reach.clue + 4);  // owner, ladder, counter and layers, at most
    if (planned > max_variables) return std::nullopt;
  }

  ClauseWriter writer(solver);
  ClauseEncoding encoding;
  encoding.land.assign(size, 0);
  for (const int cell : p.playing) encoding.land[cell] = writer.NewVariable();
  const auto& land = encoding.land;

  // owner[k][cell]: the cell belongs to island k.
  std::vector<std::vector<int>> owner(islands.size(), std::vector<int>(size, 0));
  for (std::size_t k = 0; k < islands.size(); ++k)
    for (const int cell : islands[k].cells) owner[k][cell] = writer.NewVariable();

  std::vector<int> owners;
  std::vector<int> clause;
  for (const int cell : p.playing) {
    if (start[cell] == kLand) writer.Clause({land[cell]});
    if (start[cell] == kWater) writer.Clause({-land[cell]});
    // Land belongs to exactly one island; water to none.
    owners.clear();
    for (std::size_t k = 0; k < islands.size(); ++k)
      if (owner[k][cell] != 0) owners.push_back(owner[k][cell]);
    clause.assign(1, -land[cell]);
    clause.insert(clause.end(), owners.begin(), owners.end());
    writer.Clause(clause);
    for (const int o : owners) writer.Clause({-o, land[cell]});
    writer.AtMostOne(owners);
    // Land beside an island's cell belongs to that island.
    for (std::size_t k = 0; k < islands.size(); ++k) {
      if (owner[k][cell] == 0) continue;
      for (const int step : steps) {
        const int next = cell + step;
        if (land[next] == 0) continue;
        if (owner[k][next] != 0) writer.Clause({-owner[k][cell], -land[next], owner[k][next]});
        else writer.Clause({-owner[k][cell], -land[next]});
      }
    }
    // No 2x2 block of water; a Border cell breaks a block.
    const int block[4] = {cell, cell + 1, cell + p.stride, cell + p.stride + 1};
    if (land[block[1]] != 0 && land[block[2]] != 0 && land[block[3]] != 0)
      writer.Clause({land[block[0]], land[block[1]], land[block[2]], land[block[3]]});
  }

  std::vector<int> members;
  std::vector<int> layer_start(size, 0);
  std::vector<int> distance(size, 0);
  for (std::size_t k = 0; k < islands.size(); ++k) {
    const IslandRoom& reach = islands[k];
    writer.Clause({owner[k][reach.clue_cell]});
    members.clear();
    for (const int cell : reach.cells) members.push_back(owner[k][cell]);
    writer.Exactly(members, reach.clue);
    if (reach.clue <= 2) continue;  // every cell it can reach touches the clue

    // layer(cell, d), d from the cell's distance to clue - 1: the cell is in
    // the island with a path of at most d steps inside it to the clue.
    for (std::size_t i = 1; i < reach.cells.size(); ++i) {
      const int cell = reach.cells[i];
      distance[cell] = reach.distance[i];
      layer_start[cell] = writer.Variables() + 1 - reach.distance[i];
      for (int d = reach.distance[i]; d < reach.clue; ++d) writer.NewVariable();
    }
    // The layer literal of a neighbour: the clue counts as always there (0).
    auto layer = [&](int cell, int d) -> int {
      if (cell == reach.clue_cell) return 0;
      if (owner[k][cell] == 0 || d < distance[cell]) return -1;
      return layer_start[cell] + d;
    };
    for (std::size_t i = 1; i < reach.cells.size(); ++i) {
      const int cell = reach.cells[i];
      writer.Clause({-owner[k][cell], layer(cell, reach.clue - 1)});
      for (int d = distance[cell]; d < reach.clue; ++d) {
        const int here = layer(cell, d);
        writer.Clause({-here, owner[k][cell]});
        clause.assign(1, -here);
        bool beside_clue = false;
        for (const int step : steps) {
          const int before = layer(cell + step, d - 1);
          if (before == 0) beside_clue = true;
          else if (before > 0) clause.push_back(before);
        }
        if (!beside_clue) writer.Clause(clause);
      }
    }
  }
  encoding.variables = writer.Variables();
  return encoding;
}

}  // namespace vardeko::exact
