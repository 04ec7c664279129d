#include "solver/generator/uniqueness_check.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/solution_search.h"
#include "solver/generator/island_map.h"
#include "solver/generator/rival_probe.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {

namespace {

// How far from a changed island the local check reopens cells.
constexpr int kReach = 4;
// The work the complete search may do, in trials per playing cell.
constexpr std::int64_t kSearchTrialsPerCell = 40;

// The quick test from the clues alone, or, given the cells to reopen, from
// the solution with only those cells open.
ProbeOutcome Probe(const CellGrid& solution, Reasoning reasoning, const std::vector<int>* reopen,
                   std::mt19937& rng, const std::vector<int>& try_first = {}) {
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
  const exact::States states = SolutionStates(puzzle, solution);
  RivalProbe probe(puzzle, states);
  probe.AllowTrials(reasoning != Reasoning::Rules);
  probe.StopAtFirstRival(true);
  if (!try_first.empty()) {
    probe.TryFirst(try_first);
    // A proof after a small change that needs more work than this is
    // given up: it would have been stuck.
    probe.SetWorkLimit(4 * static_cast<std::int64_t>(puzzle.playing.size()));
  }
  if (!reopen) return probe.Run(rng);
  exact::States partial = states;
  for (int cell : *reopen)
    if (puzzle.initial[cell] == exact::kUnknown) partial[cell] = exact::kUnknown;
  return probe.Run(partial, rng);
}

// The complete search on one thread, stopped after a fixed number of
// trials so that the answer never depends on timing.
bool SearchFindsOnlyOne(const CellGrid& solution) {
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
  SearchLimits limits;
  limits.threads = 1;
  limits.clause_search_after = std::chrono::milliseconds(-1);
  exact::SolutionSearch search(puzzle, limits);
  search.LimitTrials(kSearchTrialsPerCell * static_cast<std::int64_t>(puzzle.playing.size()));
  search.Run();
  return !search.Stopped() && search.Solutions().size() == 1;
}

}  // namespace

bool ProvedUnique(const CellGrid& solution, Reasoning reasoning, std::mt19937& rng,
                  const std::vector<int>& try_first) {
  const ProbeOutcome outcome = Probe(solution, reasoning, nullptr, rng, try_first);
  if (outcome.Unique()) return true;
  return reasoning == Reasoning::Search && outcome.rivals.empty() && SearchFindsOnlyOne(solution);
}

bool StaysUniqueNear(const CellGrid& solution, const std::vector<int>& changed, Reasoning reasoning,
                     std::mt19937& rng) {
  // The changed cells, the islands they belong to, and what lies near.
  const IslandMap islands(solution);
  std::vector<int> centre = changed;
  for (int cell : changed)
    if (islands.IslandAt(cell) >= 0) {
      const auto& members = islands[islands.IslandAt(cell)].cells;
      centre.insert(centre.end(), members.begin(), members.end());
    }
  std::vector<char> reopen_at(solution.size(), 0);
  const int stride = solution.Stride();
  for (int cell : centre) {
    const int r = cell / stride, c = cell % stride;
    for (int dr = -kReach; dr <= kReach; ++dr)
      for (int dc = std::abs(dr) - kReach; dc <= kReach - std::abs(dr); ++dc)
        if (r + dr >= 1 && r + dr <= solution.Rows() && c + dc >= 1 && c + dc <= solution.Cols())
          reopen_at[(r + dr) * stride + c + dc] = 1;
  }
  std::vector<int> reopen;
  for (int i = 0; i < static_cast<int>(reopen_at.size()); ++i)
    if (reopen_at[i]) reopen.push_back(i);
  const ProbeOutcome outcome = Probe(solution, reasoning, &reopen, rng);
  // The search may settle what the trials leave open; only a rival counts.
  return reasoning == Reasoning::Search ? outcome.rivals.empty() : outcome.Unique();
}

}  // namespace vardeko
