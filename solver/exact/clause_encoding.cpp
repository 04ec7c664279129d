#include "solver/exact/clause_encoding.h"

#include <cadical.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "solver/exact/land_components.h"
#include "solver/exact/perimeter_budget.h"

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

  // Exactly count of the literals.
  void Exactly(const std::vector<int>& literals, int count) {
    const std::vector<int> counted = Counter(literals, count + 1, true);
    Clause({counted[count]});
    Clause({-counted[count + 1]});  // counting past count shows a breach
  }

  // Exactly count of the literals, by a tree of sums over halves of the
  // list (each capped at count + 1): every sum says how many of its part
  // of the list hold, both ways.
  void ExactlyBySums(const std::vector<int>& literals, int count) {
    if (literals.empty()) {
      if (count > 0) Clause({-true_});
      return;
    }
    const std::vector<int> sum = Sum(literals, 0, literals.size(), count + 1);
    if (count > 0) Clause({Count(sum, count)});
    Clause({-Count(sum, count + 1)});
  }

  // At most count of the literals unless unless_literal holds.
  void AtMostUnless(const std::vector<int>& literals, int count, int unless_literal) {
    if (static_cast<int>(literals.size()) <= count) return;
    const std::vector<int> counted = Counter(literals, count + 1, false);
    Clause({unless_literal, -counted[count + 1]});
  }

 private:
  // A sequential counter whose variable (i, j) says "at least j of the
  // first i literals", up to top: each such variable follows from its
  // reasons, and with both_ways also implies one. Returns the literals for
  // 0 to top of all the literals.
  std::vector<int> Counter(const std::vector<int>& literals, int top, bool both_ways) {
    const int m = static_cast<int>(literals.size());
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
        if (!both_ways) continue;
        Clause({-at_least, previous[j], x});
        Clause({-at_least, previous[j], previous[j - 1]});
      }
      previous.swap(current);
    }
    return previous;
  }

  // The literal for "at least j" of a sum: true for 0, false past its end.
  int Count(const std::vector<int>& sum, int j) const {
    if (j == 0) return true_;
    return j > static_cast<int>(sum.size()) ? -true_ : sum[j - 1];
  }

  // Variables for "at least j of literals[begin, end)", j from 1 up to the
  // smaller of cap and the part's length, as the sum of its two halves.
  std::vector<int> Sum(const std::vector<int>& literals, std::size_t begin, std::size_t end, int cap) {
    if (end - begin == 1) return {literals[begin]};
    const std::size_t middle = begin + (end - begin) / 2;  // where SplitIntoBlocks halves too
    return Merge(Sum(literals, begin, middle, cap), Sum(literals, middle, end, cap), cap);
  }

 public:
  // The sum of literals by a tree of sums, capped at cap.
  std::vector<int> SumOf(const std::vector<int>& literals, int cap) {
    if (literals.empty()) return {};
    return Sum(literals, 0, literals.size(), cap);
  }
  // "At least j" of two sums together, both ways, j up to cap.
  std::vector<int> Merge(const std::vector<int>& left, const std::vector<int>& right, int cap) {
    const int lefts = static_cast<int>(left.size());
    const int rights = static_cast<int>(right.size());
    std::vector<int> sum(std::min(lefts + rights, cap));
    for (int& variable : sum) variable = NewVariable();
    const int top = static_cast<int>(sum.size());
    for (int i = 0; i <= lefts; ++i) {
      for (int j = 0; j <= rights; ++j) {
        if (i + j > 0) Clause({-Count(left, i), -Count(right, j), Count(sum, std::min(i + j, top))});
        if (i + j < top) Clause({Count(left, i + 1), Count(right, j + 1), -Count(sum, i + j + 1)});
      }
    }
    return sum;
  }
  int AtLeast(const std::vector<int>& sum, int j) const { return Count(sum, j); }

 private:
  CaDiCaL::Solver& solver_;
  int variables_ = 0;
  int true_ = 0;
};

// Orders cells[begin, end) so that each run a tree of sums halves (at its
// middle) is a compact block of the board: the run is split across the
// longer side of its cells' bounding box, and each half again.
void SplitIntoBlocks(const ExactPuzzle& p, std::vector<int>& cells, std::size_t begin, std::size_t end) {
  if (end - begin <= 1) return;
  int top = p.rows + 1, bottom = 0, left = p.cols + 1, right = 0;
  for (std::size_t i = begin; i < end; ++i) {
    top = std::min(top, cells[i] / p.stride);
    bottom = std::max(bottom, cells[i] / p.stride);
    left = std::min(left, cells[i] % p.stride);
    right = std::max(right, cells[i] % p.stride);
  }
  const bool by_row = bottom - top >= right - left;
  const auto along = [&p, by_row](int cell) { return by_row ? cell / p.stride : cell % p.stride; };
  std::sort(cells.begin() + static_cast<std::ptrdiff_t>(begin), cells.begin() + static_cast<std::ptrdiff_t>(end),
            [&along](int a, int b) { return along(a) != along(b) ? along(a) < along(b) : a < b; });
  const std::size_t middle = begin + (end - begin) / 2;
  SplitIntoBlocks(p, cells, begin, middle);
  SplitIntoBlocks(p, cells, middle, end);
}

std::vector<int> InBlockOrder(const ExactPuzzle& p, std::vector<int> cells) {
  SplitIntoBlocks(p, cells, 0, cells.size());
  return cells;
}

// The cells one island can take in: those within clue - 1 steps of its
// clue, never through water, another clue, or a cell beside another clue
// (land there would join that clue's island).
struct IslandRoom {
  int clue_cell = 0;
  int clue = 0;
  std::vector<int> cells;     // breadth-first order, the clue first
  std::vector<int> distance;  // per entry of cells
};

// clue_of: per cell, the clue cell of the land group that holds it in the
// start position, -1 for other cells. Cells of another clue's group, and
// open cells beside one, cannot join this island.
IslandRoom RoomOf(const ExactPuzzle& p, const States& start, int clue_cell, const std::vector<int>& clue_of,
                  std::vector<int>& seen) {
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
      if (clue_of[next] >= 0 && clue_of[next] != clue_cell) continue;
      bool beside_other = false;
      for (const int around : steps) {
        const int other = next + around;
        beside_other = beside_other || (p.clue[other] > 0 && other != clue_cell) ||
                       (clue_of[other] >= 0 && clue_of[other] != clue_cell);
      }
      if (beside_other) continue;
      seen[next] = clue_cell;
      reach.cells.push_back(next);
      reach.distance.push_back(d + 1);
    }
  }
  return reach;
}

// Per cell: whether no loop of water can ring it. A straight line runs
// from it out of the grid through Border cells only, and a loop through
// the centres of playing cells never crosses such a line.
std::vector<char> BeyondEveryLoop(const ExactPuzzle& p, const std::vector<int>& land) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  const auto in_grid = [&p](int cell) {
    const int row = cell / p.stride;
    const int col = cell % p.stride;
    return row >= 1 && row <= p.rows && col >= 1 && col <= p.cols;
  };
  std::vector<char> beyond(p.Size(), 0);
  for (const int cell : p.playing) {
    for (const int step : steps) {
      int next = cell + step;
      while (in_grid(next) && land[next] == 0) next += step;
      if (!in_grid(next)) beyond[cell] = 1;
    }
  }
  return beyond;
}

// A pinch: two land cells on one diagonal of a 2x2 block, and water on the
// other. The water's path between its two cells closes a loop at the pinch
// around one of the two land cells, and no land crosses the loop. So the
// two cannot be of one island (the water would then be cut in two), and of
// two islands one lies ringed: it touches no cell beyond every loop, and
// the loop runs past its rows and columns on every side. A path that goes
// from one water cell of the pinch above and below h rows and beside w
// columns and back to the other takes at least 2h + 1 steps down and up
// and 2w + 1 across, so 2(h + w) + 3 water cells: the ringed island spans
// at most (water - 3) / 2 rows and columns together.
// On boards of few big islands, where one island must lie ringed by the
// scarce water, the solver meets these clauses only after long searches.
void EncodePinches(const ExactPuzzle& p, const std::vector<IslandRoom>& islands,
                   const std::vector<std::vector<int>>& owner, const std::vector<int>& land, ClauseWriter& writer) {
  const std::vector<char> beyond = BeyondEveryLoop(p, land);
  // touches[k]: island k holds a cell beyond every loop; 0 when it cannot.
  std::vector<int> touches(islands.size(), 0);
  for (std::size_t k = 0; k < islands.size(); ++k) {
    for (const int cell : islands[k].cells) {
      if (!beyond[cell]) continue;
      if (touches[k] == 0) touches[k] = writer.NewVariable();
      writer.Clause({-owner[k][cell], touches[k]});
    }
  }
  const int most_lines = (p.water_total - 3) / 2;
  // ringed[k]: a literal for "island k lies inside a pinch's loop", made
  // when first needed; 0 when nothing rules that out, so that a clause
  // with it holds anyway. Where the island cannot span more lines than
  // the water allows, keeping off the edge says it all.
  std::vector<int> ringed(islands.size(), 0);
  std::vector<bool> made(islands.size(), false);
  const auto ringed_of = [&](std::size_t k) {
    if (made[k]) return ringed[k];
    made[k] = true;
    if (p.water_total < 3) return ringed[k] = -writer.True();
    // line_of: per row, then per column, the island's "holds a cell of
    // this line" variable; -1 while the line is only known to be spanned.
    std::vector<int> line_of(p.rows + p.cols + 2, 0);
    const auto row_and_col = [&](int cell) {
      return std::pair<int, int>{cell / p.stride, p.rows + cell % p.stride};
    };
    int spans = 0;
    for (const int cell : islands[k].cells) {
      const auto [row, col] = row_and_col(cell);
      for (const int line : {row, col}) {
        if (line_of[line] == 0) ++spans;
        line_of[line] = -1;
      }
    }
    if (spans <= most_lines) return ringed[k] = touches[k] != 0 ? -touches[k] : 0;
    ringed[k] = writer.NewVariable();
    if (touches[k] != 0) writer.Clause({-ringed[k], -touches[k]});
    std::vector<int> lines;
    for (const int cell : islands[k].cells) {
      const auto [row, col] = row_and_col(cell);
      for (const int line : {row, col}) {
        if (line_of[line] < 0) {
          line_of[line] = writer.NewVariable();
          lines.push_back(line_of[line]);
        }
        writer.Clause({-owner[k][cell], line_of[line]});
      }
    }
    writer.AtMostUnless(lines, most_lines, -ringed[k]);
    return ringed[k];
  };
  for (const int cell : p.playing) {
    const int right = cell + 1;
    const int below = cell + p.stride;
    const int corner = below + 1;
    if (land[right] == 0 || land[below] == 0 || land[corner] == 0) continue;
    const int diagonals[2][4] = {{cell, corner, right, below}, {right, below, cell, corner}};
    for (const auto& [one, other, side, other_side] : diagonals) {
      for (std::size_t i = 0; i < islands.size(); ++i) {
        if (owner[i][one] == 0) continue;
        for (std::size_t j = 0; j < islands.size(); ++j) {
          if (owner[j][other] == 0) continue;
          if (i == j) writer.Clause({-owner[i][one], -owner[i][other], land[side], land[other_side]});
          else if (ringed_of(i) != 0 && ringed_of(j) != 0)
            writer.Clause({-owner[i][one], -owner[j][other], ringed_of(i), ringed_of(j)});
        }
      }
    }
  }
}

// The islands' perimeter budget (see perimeter_budget.h) as clauses, so
// that the solver meets it in every partial packing, not only at the
// start. Half an island's perimeter is the number of its cells with no
// cell of it to the left, plus those with none above; each half is at
// least ceil(2 * sqrt(size)), and the halves add up with the water's sides
// on the frame to at most PerimeterBudget. On boards of little water that
// leaves a few units of slack in all, bending every island to a compact
// shape and every wall away from the edge, which the solver otherwise
// learns only shape by shape.
void EncodePerimeterBudget(const ExactPuzzle& p, const std::vector<IslandRoom>& islands,
                           const std::vector<std::vector<int>>& owner, const std::vector<int>& land,
                           ClauseWriter& writer) {
  const int budget = PerimeterBudget(p);
  int least_total = 0;
  for (const IslandRoom& island : islands) least_total += LeastHalfPerimeter(island.clue);
  if (least_total > budget) {  // the check before the searches: no packing fits
    writer.Clause({-writer.True()});
    return;
  }
  std::vector<int> frame_water;
  for (const int cell : p.playing)
    for (const int next : {cell - p.stride, cell + p.stride, cell - 1, cell + 1})
      if (land[next] == 0) frame_water.push_back(-land[cell]);
  std::vector<int> sum = writer.SumOf(frame_water, budget - least_total + 1);
  std::vector<int> starts;
  for (std::size_t k = 0; k < islands.size(); ++k) {
    const int least = LeastHalfPerimeter(islands[k].clue);
    const int most = budget - (least_total - least);
    starts.clear();
    for (const int cell : InBlockOrder(p, islands[k].cells)) {
      for (const int before : {cell - 1, cell - p.stride}) {
        if (owner[k][before] == 0) {
          starts.push_back(owner[k][cell]);
          continue;
        }
        const int start = writer.NewVariable();
        writer.Clause({-owner[k][cell], owner[k][before], start});
        writer.Clause({-start, owner[k][cell]});
        writer.Clause({-start, -owner[k][before]});
        starts.push_back(start);
      }
    }
    const std::vector<int> half = writer.SumOf(starts, most + 1);
    writer.Clause({writer.AtLeast(half, least)});
    sum = writer.Merge(sum, half, budget + 1);
  }
  writer.Clause({-writer.AtLeast(sum, budget + 1)});
}

// The water's connectivity, complete: the first water cell in row-major
// order is the root, and every water cell is at most water_total - 1 steps
// from it through water. level(c, d): c is water and within d steps.
void EncodeWaterLevels(const ExactPuzzle& p, const States& start, const std::vector<int>& land,
                       ClauseWriter& writer) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  const int depth = std::max(1, p.water_total);
  const auto open = [&](int cell) { return land[cell] != 0 && start[cell] != kLand; };
  // level_start[c] + d is level(c, d); level(c, 0) says c is the root.
  std::vector<int> level_start(p.Size(), 0);
  for (const int cell : p.playing) {
    if (!open(cell)) continue;
    level_start[cell] = writer.Variables() + 1;
    for (int d = 0; d < depth; ++d) writer.NewVariable();
  }
  // earlier: some open cell before this one is water (false at first).
  int earlier = -writer.True();
  for (const int cell : p.playing) {
    if (!open(cell)) continue;
    const int water = -land[cell];
    const int root = level_start[cell];
    writer.Clause({-root, water});
    writer.Clause({-root, -earlier});
    writer.Clause({root, -water, earlier});
    const int next = writer.NewVariable();
    writer.Clause({-next, earlier, water});
    writer.Clause({next, -water});
    writer.Clause({next, -earlier});
    earlier = next;
  }
  std::vector<int> clause;
  for (const int cell : p.playing) {
    if (!open(cell)) continue;
    const int water = -land[cell];
    writer.Clause({-water, level_start[cell] + depth - 1});
    for (int d = 1; d < depth; ++d) {
      const int here = level_start[cell] + d;
      writer.Clause({-here, water});
      writer.Clause({-(here - 1), here});
      // Within d steps: within d - 1, or beside a cell within d - 1.
      clause.assign({-here, here - 1});
      for (const int step : steps)
        if (open(cell + step)) clause.push_back(level_start[cell + step] + d - 1);
      writer.Clause(clause);
    }
  }
}

// Per cell: the clue cell of the land group that holds it in the start
// position, -1 for other cells.
std::vector<int> ClueOfGroups(const ExactPuzzle& p, const States& start) {
  std::vector<int> clue_of(p.Size(), -1);
  LandComponents groups;
  if (!groups.Build(p, start)) return clue_of;
  for (std::size_t g = 0; g < groups.Components().size(); ++g) {
    const LandComponent& group = groups.Components()[g];
    if (group.clue == 0) continue;
    const int* members = groups.Members(static_cast<int>(g));
    int clue_cell = -1;
    for (int i = 0; i < group.size; ++i)
      if (p.clue[members[i]] > 0) clue_cell = members[i];
    for (int i = 0; i < group.size; ++i) clue_of[members[i]] = clue_cell;
  }
  return clue_of;
}

// What the encoding holds, settled before any clause is written.
struct EncodingPlan {
  std::vector<IslandRoom> islands;
  bool water_levels = false;
  bool count_board = false;
};

// The variables of the water levels: one per open cell and step, and one
// per open cell for "some earlier cell is water".
std::int64_t WaterLevelVariables(const ExactPuzzle& p, const States& start) {
  std::int64_t open = 0;
  for (const int cell : p.playing) open += start[cell] != kLand ? 1 : 0;
  return open * (std::max(1, p.water_total) + 1);
}

// The board's counter: cells times the smaller total, plus one.
std::int64_t BoardCounterVariables(const ExactPuzzle& p) {
  const std::int64_t counted = std::min(p.water_total, p.land_total);
  return static_cast<std::int64_t>(p.playing.size()) * (counted + 2);
}

// Two run starts per cell an island can reach, and their tree of sums.
std::int64_t PerimeterBudgetVariables(const std::vector<IslandRoom>& islands) {
  std::int64_t variables = 0;
  for (const IslandRoom& island : islands) {
    const std::int64_t starts = 2 * static_cast<std::int64_t>(island.cells.size());
    std::int64_t depth = 1;
    while ((std::int64_t{1} << depth) < starts) ++depth;
    variables += starts * (depth + 1);
  }
  return variables;
}

// The islands' rooms and which optional parts the encoding takes, by the
// variables each needs; nothing when it would need more than max_variables.
std::optional<EncodingPlan> PlanEncoding(const ExactPuzzle& p, const States& start, int max_variables,
                                         const EncodingChoice& choice) {
  EncodingPlan plan;
  const std::vector<int> clue_of = ClueOfGroups(p, start);
  std::vector<int> seen(p.Size(), -1);
  std::int64_t planned = static_cast<std::int64_t>(p.playing.size()) + 1;
  for (const int cell : p.playing) {
    if (p.clue[cell] == 0) continue;
    plan.islands.push_back(RoomOf(p, start, cell, clue_of, seen));
    const IslandRoom& reach = plan.islands.back();
    const std::int64_t cells = static_cast<std::int64_t>(reach.cells.size());
    planned += cells * (reach.clue + 4);  // owner, ladder, counter and layers, at most
    if (planned > max_variables) return std::nullopt;
  }
  // The levels pay on boards with little water (few clues, big islands),
  // where the cuts need very many rounds, and cost far too much elsewhere;
  // the two kinds lie well apart in this ratio.
  const std::int64_t levels = WaterLevelVariables(p, start);
  plan.water_levels = choice.water == WaterConnectivity::Levels ||
                      (choice.water == WaterConnectivity::Auto && 2 * levels <= 3 * planned &&
                       planned + levels <= max_variables);
  if (plan.water_levels) planned += levels;
  const std::int64_t board_counter = BoardCounterVariables(p);
  plan.count_board = choice.count_board && board_counter <= planned;
  if (plan.count_board) planned += board_counter;
  if (choice.perimeter_budget) planned += PerimeterBudgetVariables(plan.islands);
  if (planned > max_variables) return std::nullopt;
  return plan;
}

// owner[k][cell]: the cell belongs to island k; 0 for cells it cannot reach.
std::vector<std::vector<int>> NewOwnerVariables(const ExactPuzzle& p, const std::vector<IslandRoom>& islands,
                                                ClauseWriter& writer) {
  std::vector<std::vector<int>> owner(islands.size(), std::vector<int>(p.Size(), 0));
  for (std::size_t k = 0; k < islands.size(); ++k)
    for (const int cell : islands[k].cells) owner[k][cell] = writer.NewVariable();
  return owner;
}

// The rules of each cell and its neighbours: the start's decided cells,
// land in exactly one island and water in none, land beside an island's
// cell in that island, no 2x2 pool, no water cut off alone.
void EncodeCells(const ExactPuzzle& p, const States& start, const std::vector<IslandRoom>& islands,
                 const std::vector<std::vector<int>>& owner, const std::vector<int>& land, ClauseWriter& writer) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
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
    // Water beside no other water is cut off (unless it is all the water):
    // the cut every model would otherwise need first, given up front.
    if (p.water_total >= 2) {
      clause.assign(1, land[cell]);
      for (const int step : steps)
        if (land[cell + step] != 0) clause.push_back(-land[cell + step]);
      writer.Clause(clause);
    }
  }
}

// Exactly count of the cells' literals, by the counter the choice asks for:
// cell by cell, or by a tree of sums over blocks of the board.
template <typename LiteralOf>
void EncodeExactly(const ExactPuzzle& p, std::vector<int> cells, const LiteralOf& literal_of, int count,
                   bool by_block, ClauseWriter& writer) {
  if (by_block) cells = InBlockOrder(p, std::move(cells));
  std::vector<int> members;
  members.reserve(cells.size());
  for (const int cell : cells) members.push_back(literal_of(cell));
  if (by_block) writer.ExactlyBySums(members, count);
  else writer.Exactly(members, count);
}

// The distance layers that keep island k in one piece: layer(cell, d), d
// from the cell's distance to clue - 1, says the cell is in the island with
// a path of at most d steps inside it to the clue. layer_start and
// distance are per-cell scratch, written for the island's cells.
void EncodeIslandLayers(const ExactPuzzle& p, const IslandRoom& reach, const std::vector<int>& owner,
                        std::vector<int>& layer_start, std::vector<int>& distance, ClauseWriter& writer) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  for (std::size_t i = 1; i < reach.cells.size(); ++i) {
    const int cell = reach.cells[i];
    distance[cell] = reach.distance[i];
    layer_start[cell] = writer.Variables() + 1 - reach.distance[i];
    for (int d = reach.distance[i]; d < reach.clue; ++d) writer.NewVariable();
  }
  // The layer literal of a neighbour: the clue counts as always there (0).
  const auto layer = [&](int cell, int d) -> int {
    if (cell == reach.clue_cell) return 0;
    if (owner[cell] == 0 || d < distance[cell]) return -1;
    return layer_start[cell] + d;
  };
  std::vector<int> clause;
  for (std::size_t i = 1; i < reach.cells.size(); ++i) {
    const int cell = reach.cells[i];
    writer.Clause({-owner[cell], layer(cell, reach.clue - 1)});
    for (int d = distance[cell]; d < reach.clue; ++d) {
      const int here = layer(cell, d);
      writer.Clause({-here, owner[cell]});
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

// Each island holds its clue, exactly clue cells, in one piece.
void EncodeIslands(const ExactPuzzle& p, const std::vector<IslandRoom>& islands,
                   const std::vector<std::vector<int>>& owner, bool counts_by_block, ClauseWriter& writer) {
  std::vector<int> layer_start(p.Size(), 0);
  std::vector<int> distance(p.Size(), 0);
  for (std::size_t k = 0; k < islands.size(); ++k) {
    const IslandRoom& reach = islands[k];
    writer.Clause({owner[k][reach.clue_cell]});
    EncodeExactly(p, reach.cells, [&](int cell) { return owner[k][cell]; }, reach.clue, counts_by_block, writer);
    if (reach.clue <= 2) continue;  // every cell it can reach touches the clue
    EncodeIslandLayers(p, reach, owner[k], layer_start, distance, writer);
  }
}

// The board's water (or its land, when there is less of it) by one counter.
void EncodeBoardCount(const ExactPuzzle& p, const std::vector<int>& land, bool counts_by_block,
                      ClauseWriter& writer) {
  const bool count_water = p.water_total <= p.land_total;
  EncodeExactly(p, p.playing, [&](int cell) { return count_water ? -land[cell] : land[cell]; },
                count_water ? p.water_total : p.land_total, counts_by_block, writer);
}

}  // namespace

std::optional<ClauseEncoding> EncodeRules(const ExactPuzzle& p, const States& start, CaDiCaL::Solver& solver,
                                          int max_variables, EncodingChoice choice) {
  const std::optional<EncodingPlan> plan = PlanEncoding(p, start, max_variables, choice);
  if (!plan) return std::nullopt;

  ClauseWriter writer(solver);
  ClauseEncoding encoding;
  encoding.land.assign(p.Size(), 0);
  for (const int cell : p.playing) encoding.land[cell] = writer.NewVariable();
  const auto& land = encoding.land;
  const std::vector<std::vector<int>> owner = NewOwnerVariables(p, plan->islands, writer);

  EncodeCells(p, start, plan->islands, owner, land, writer);
  EncodeIslands(p, plan->islands, owner, choice.counts_by_block, writer);
  if (choice.pinches) EncodePinches(p, plan->islands, owner, land, writer);
  if (choice.perimeter_budget) EncodePerimeterBudget(p, plan->islands, owner, land, writer);
  if (plan->count_board) EncodeBoardCount(p, land, choice.counts_by_block, writer);
  if (plan->water_levels) EncodeWaterLevels(p, start, land, writer);
  encoding.water_complete = plan->water_levels;
  encoding.variables = writer.Variables();
  return encoding;
}

}  // namespace vardeko::exact
