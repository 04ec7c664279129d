#include "solver/generator/uniqueness_check.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/land_components.h"
#include "solver/exact/propagator.h"
#include "solver/exact/solution_search.h"
#include "solver/generator/island_map.h"
#include "solver/generator/rival_probe.h"
#include "solver/generator/solution_generator.h"
#include "solver/hints/island_shapes.h"

namespace vardeko {

namespace {

// How far the wider check reopens cells, and the least board it runs on:
// where the whole board is several times its ring.
constexpr int kFurtherReach = 9;
constexpr int kFewestCellsCheckedFurther = 400;
// The work the complete search may do, in trials per playing cell.
constexpr std::int64_t kSearchTrialsPerCell = 40;

exact::ExactPuzzle ExactPuzzleOf(const CellGrid& solution) {
  return exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
}

// The start of a check: the clues alone, or the solution with the given
// cells open again.
exact::States StartOf(const exact::ExactPuzzle& puzzle, const CellGrid& solution, const std::vector<int>* reopen) {
  if (!reopen) return puzzle.initial;
  exact::States states = SolutionStates(puzzle, solution);
  for (int cell : *reopen)
    if (puzzle.initial[cell] == exact::kUnknown) states[cell] = exact::kUnknown;
  return states;
}

// The quick test from the start of a check.
ProbeOutcome Probe(const CellGrid& solution, Reasoning reasoning, const std::vector<int>* reopen,
                   std::mt19937& rng, const std::vector<int>& try_first = {}) {
  const exact::ExactPuzzle puzzle = ExactPuzzleOf(solution);
  const exact::States states = SolutionStates(puzzle, solution);
  RivalProbe probe(puzzle, states);
  probe.AllowTrials(reasoning == Reasoning::Trials || reasoning == Reasoning::Search);
  probe.StopAtFirstRival(true);
  if (!try_first.empty()) {
    probe.TryFirst(try_first);
    // A proof after a small change that needs more work than this is
    // given up: it would have been stuck.
    probe.SetWorkLimit(4 * static_cast<std::int64_t>(puzzle.playing.size()));
  }
  return probe.Run(StartOf(puzzle, solution, reopen), rng);
}

// The rules alone, from the given position; true when they decide every
// cell. Without trials nothing the rules leave open is ever decided, so
// the quick test's search for rivals there could not change the answer.
bool RulesDecideAll(const exact::ExactPuzzle& puzzle, exact::States states) {
  exact::Propagator propagator(puzzle);
  if (!propagator.Propagate(states)) return false;
  for (int cell : puzzle.playing)
    if (states[cell] == exact::kUnknown) return false;
  return true;
}

// The rules and the island shapes, each run until neither decides more,
// from the given position; true when they decide every cell. Both are
// sound, so that proves the solution the only one that extends it.
bool ShapesDecideAll(const exact::ExactPuzzle& puzzle, exact::States states) {
  exact::Propagator propagator(puzzle);
  exact::LandComponents land;
  hints::IslandShapes shapes;
  for (;;) {
    if (!propagator.Propagate(states)) return false;
    bool open = false;
    for (int cell : puzzle.playing) open = open || states[cell] == exact::kUnknown;
    if (!open) return true;
    if (!land.Build(puzzle, states) || !shapes.Run(puzzle, states, land) || shapes.Findings().empty()) return false;
    for (const hints::IslandShapes::Found& found : shapes.Findings())
      if (states[found.cell] == exact::kUnknown) states[found.cell] = found.state;
  }
}

// The complete search on one thread, stopped after a fixed number of
// trials so that the answer never depends on timing.
bool SearchFindsOnlyOne(const CellGrid& solution) {
  const exact::ExactPuzzle puzzle = ExactPuzzleOf(solution);
  SearchLimits limits;
  limits.threads = 1;
  limits.clause_search_after = std::chrono::milliseconds(-1);
  exact::SolutionSearch search(puzzle, limits);
  search.LimitTrials(kSearchTrialsPerCell * static_cast<std::int64_t>(puzzle.playing.size()));
  search.Run();
  return !search.Stopped() && search.Solutions().size() == 1;
}

}  // namespace

std::vector<int> Differences(const CellGrid& a, const CellGrid& b) {
  std::vector<int> cells;
  for (int i = 0; i < static_cast<int>(a.size()); ++i)
    if (a.data()[i] != b.data()[i]) cells.push_back(i);
  return cells;
}

std::vector<int> CellsNearChange(const CellGrid& solution, const std::vector<int>& changed, int reach) {
  const IslandMap islands(solution);
  std::vector<int> centre = changed;
  for (int cell : changed)
    if (islands.IslandAt(cell) >= 0) {
      const auto& members = islands[islands.IslandAt(cell)].cells;
      centre.insert(centre.end(), members.begin(), members.end());
    }
  std::vector<char> near(solution.size(), 0);
  const int stride = solution.Stride();
  for (int cell : centre) {
    const int r = cell / stride, c = cell % stride;
    for (int dr = -reach; dr <= reach; ++dr)
      for (int dc = std::abs(dr) - reach; dc <= reach - std::abs(dr); ++dc)
        if (r + dr >= 1 && r + dr <= solution.Rows() && c + dc >= 1 && c + dc <= solution.Cols())
          near[(r + dr) * stride + c + dc] = 1;
  }
  std::vector<int> cells;
  for (int i = 0; i < static_cast<int>(near.size()); ++i)
    if (near[i]) cells.push_back(i);
  return cells;
}

bool ProvedUnique(const CellGrid& solution, Reasoning reasoning, std::mt19937& rng,
                  const std::vector<int>& try_first) {
  if (reasoning == Reasoning::Shapes || reasoning == Reasoning::Rules) {
    const exact::ExactPuzzle puzzle = ExactPuzzleOf(solution);
    return reasoning == Reasoning::Rules ? RulesDecideAll(puzzle, puzzle.initial) : ShapesDecideAll(puzzle, puzzle.initial);
  }
  const ProbeOutcome outcome = Probe(solution, reasoning, nullptr, rng, try_first);
  if (outcome.Unique()) return true;
  return reasoning == Reasoning::Search && outcome.rivals.empty() && SearchFindsOnlyOne(solution);
}

bool StaysUniqueNear(const CellGrid& solution, const std::vector<int>& changed, Reasoning reasoning,
                     std::mt19937& rng, int reach) {
  const std::vector<int> reopen = CellsNearChange(solution, changed, reach);
  if (reasoning == Reasoning::Shapes || reasoning == Reasoning::Rules) {
    const exact::ExactPuzzle puzzle = ExactPuzzleOf(solution);
    const exact::States start = StartOf(puzzle, solution, &reopen);
    return reasoning == Reasoning::Rules ? RulesDecideAll(puzzle, start) : ShapesDecideAll(puzzle, start);
  }
  const ProbeOutcome outcome = Probe(solution, reasoning, &reopen, rng);
  // The search may settle what the trials leave open; only a rival counts.
  return reasoning == Reasoning::Search ? outcome.rivals.empty() : outcome.Unique();
}

bool StaysUniqueFurther(const CellGrid& solution, const std::vector<int>& changed, Reasoning reasoning) {
  if (reasoning != Reasoning::Rules && reasoning != Reasoning::Shapes) return true;
  if (solution.Rows() * solution.Cols() < kFewestCellsCheckedFurther) return true;
  std::mt19937 unused;  // neither reasoning draws at random
  return StaysUniqueNear(solution, changed, reasoning, unused, kFurtherReach);
}

}  // namespace vardeko
