#include "solver/generator/rule_settling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {

namespace {

enum class Change { Merge, Grow, AddIsland, MoveClue, Shrink };

bool Make(SolutionEditor& editor, Change change, int cell, std::mt19937& rng) {
  switch (change) {
    case Change::Merge: return editor.Merge(cell);
    case Change::Grow: return editor.Grow(cell);
    case Change::AddIsland: return editor.AddIsland(cell);
    case Change::MoveClue: return editor.MoveClue(cell);
    case Change::Shrink: return editor.Shrink(cell, rng);
  }
  return false;
}

// What a change that turns land to water costs, in open cells.
constexpr double kShrinkCost = 5.0;

int Distance(int a, int b, int stride) { return std::abs(a / stride - b / stride) + std::abs(a % stride - b % stride); }

// Makes the best of a sample of the changes that fit the open cells, away
// from the cells changed already in this step; false when none fits.
bool MakeBestChange(SolutionEditor& editor, const std::vector<int>& open, std::vector<int>& changed,
                    std::mt19937& rng) {
  constexpr std::size_t kSample = 24;
  const int stride = editor.Solution().Stride();
  struct Candidate {
    double key;
    Change change;
    int cell;
  };
  std::vector<Candidate> candidates;
  std::exponential_distribution<double> race(1.0);
  for (int cell : open) {
    bool near_changed = false;
    for (int c : changed) near_changed = near_changed || Distance(c, cell, stride) <= 3;
    if (near_changed) continue;
    if (editor.IsWater(cell)) {
      for (Change change : {Change::Merge, Change::Grow, Change::AddIsland}) candidates.push_back({race(rng), change, cell});
    } else {
      for (Change change : {Change::MoveClue, Change::Shrink}) candidates.push_back({race(rng), change, cell});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  if (candidates.size() > kSample) candidates.resize(kSample);

  const CellGrid before = editor.Solution();
  CellGrid best;
  double best_score = 0;
  int best_cell = -1;
  for (const Candidate& c : candidates) {
    if (!Make(editor, c.change, c.cell, rng)) continue;
    // Cutting land away splits islands and drowns land, which makes the
    // plain puzzles of many small islands: it must earn its place. The
    // race key only breaks ties.
    const double score = static_cast<double>(CellsRulesLeaveOpen(editor.Solution()).size()) + c.key / 8 +
                         (c.change == Change::Shrink ? kShrinkCost : 0.0);
    if (best_cell < 0 || score < best_score) {
      best = editor.Solution();
      best_score = score;
      best_cell = c.cell;
    }
    editor.Restore(before);
  }
  if (best_cell < 0) return false;
  editor.Restore(best);
  changed.push_back(best_cell);
  return true;
}

}  // namespace

std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution) {
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
  exact::Propagator propagator(puzzle);
  exact::States states = puzzle.initial;
  propagator.Propagate(states);
  std::vector<int> open;
  for (int cell : puzzle.playing)
    if (states[cell] == exact::kUnknown) open.push_back(cell);
  return open;
}

bool SettleByRules(SolutionEditor& editor, Reasoning reasoning, std::mt19937& rng, const std::atomic<bool>* cancel) {
  const int cells = editor.Solution().Rows() * editor.Solution().Cols();
  for (int step = 0; step < 20 + cells / 10; ++step) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    std::vector<int> open = CellsRulesLeaveOpen(editor.Solution());
    if (open.empty()) return true;
    // Stronger reasoning may finish sooner: every change spared is a clue
    // fewer to thin later. Once the rules leave few cells open.
    if (reasoning != Reasoning::Rules && open.size() * 4 < static_cast<std::size_t>(cells) &&
        ProvedUnique(editor.Solution(), reasoning, rng))
      return true;
    std::shuffle(open.begin(), open.end(), rng);
    std::vector<int> changed;
    const std::size_t changes = std::max<std::size_t>(1, open.size() / 10);
    while (changed.size() < changes && MakeBestChange(editor, open, changed, rng)) {
    }
    if (changed.empty()) return false;
  }
  return false;
}

}  // namespace vardeko
