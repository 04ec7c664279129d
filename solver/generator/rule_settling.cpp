#include "solver/generator/rule_settling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"
#include "solver/generator/grid_flood.h"
#include "solver/generator/parallel_jobs.h"
#include "solver/generator/rival_probe.h"
#include "solver/generator/solution_generator.h"
#include "solver/generator/uniqueness_check.h"
#include "solver/random/portable_random.h"

namespace vardeko {

namespace {

enum class Change { Merge, Grow, AddIsland, AddDomino, MoveClue, Shrink };

bool Make(SolutionEditor& editor, Change change, int cell, std::mt19937& rng) {
  switch (change) {
    case Change::Merge: return editor.Merge(cell);
    case Change::Grow: return editor.Grow(cell);
    case Change::AddIsland: return editor.AddIsland(cell);
    case Change::AddDomino: {
      const auto steps = Steps(editor.Solution().Stride());
      return editor.AddDomino(cell, cell + steps[PickIndex(rng, steps.size())]);
    }
    case Change::MoveClue: return editor.MoveClue(cell);
    case Change::Shrink: return editor.Cut(cell, rng);
  }
  return false;
}

// What a change that turns land to water costs, in open cells.
constexpr double kShrinkCost = 5.0;
// What a new island of 1 costs: the rules love them, authors use few. A
// new island of 2 costs less, and even a stuck solution pays for a 1.
constexpr double kAddIslandCost = 12.0;
constexpr double kStuckAddIslandCost = 6.0;
// Past 15 x 15 up to 20 x 20 the rules still prove a solution when a 1
// costs more, with fewer 1s: a 20 x 20 puzzle's clues were 17-18% 1s,
// now about 15%, for twice the tries. On 30 x 30 that price made most
// settlings run out of steps.
constexpr int kSmallestBoardPayingMore = 226;
constexpr int kLargestBoardPayingMore = 400;
constexpr double kDearAddIslandCost = 40.0;
constexpr double kDearStuckAddIslandCost = 10.0;
constexpr double kAddDominoCost = 1.0;
constexpr double kLargestPayingBoard = 900.0;
constexpr int kLargestBoardScoredWhole = 900;
// Past 30 x 30 a repair splits no island: there it took 50 x 50 puzzles
// from 30% 1s to 28% only, and 2 of 4 Hard ones needed 2-3 tries instead
// of 1 (112 s and 196 s, against 32-39 s).
constexpr int kLargestBoardSplit = 900;
// A 1 grown that leaves at most this many cells open near it is repaired
// in at most this many steps of this many changes.
constexpr std::size_t kMostOpenRepaired = 30;
constexpr int kRepairSteps = 3;
constexpr std::size_t kRepairSample = 24;

int Distance(int a, int b, int stride) { return std::abs(a / stride - b / stride) + std::abs(a % stride - b % stride); }

std::vector<int> OpenCells(const CellGrid& solution, const SettlingLimits& limits) {
  return limits.window ? CellsRulesLeaveOpen(solution, *limits.window) : CellsRulesLeaveOpen(solution);
}

struct Candidate {
  double key;
  Change change;
  int cell;
  std::uint32_t seed;  // for the random parts of the change, the same when scored and when made
  double score = 0;
  int new_ones = 0;  // islands of 1 it adds, as scored
  bool fits = false;
};

int IslandsOfOne(const CellGrid& solution) {
  return static_cast<int>(std::count(solution.data(), solution.data() + solution.size(), Cell{1}));
}

// Makes the candidate on the editor; false, leaving the editor as it was,
// when it does not fit or adds a clue it may not.
bool MakeCandidate(SolutionEditor& editor, const Candidate& c, const SettlingLimits& limits) {
  std::mt19937 rng(c.seed);
  const std::size_t islands = editor.Islands().Islands().size();
  const CellGrid before = limits.may_add_clues ? CellGrid() : editor.Solution();
  if (!Make(editor, c.change, c.cell, rng)) return false;
  if (limits.may_add_clues) return true;
  if (limits.may_split ? IslandsOfOne(editor.Solution()) <= IslandsOfOne(before)
                       : editor.Islands().Islands().size() <= islands)
    return true;
  editor.Restore(before);
  return false;
}

// The cells open now and those near where the changed solution differs.
std::vector<int> OpenNowAndNear(const std::vector<int>& open_now, const CellGrid& before, const CellGrid& after) {
  std::vector<char> in(after.size(), 0);
  for (int cell : open_now) in[cell] = 1;
  for (int cell : CellsNearChange(after, Differences(before, after))) in[cell] = 1;
  std::vector<int> window;
  for (int i = 0; i < static_cast<int>(in.size()); ++i)
    if (in[i]) window.push_back(i);
  return window;
}

// One step: a sample of the changes that fit the open cells is scored
// against the solution as it is (the cells the rules leave open after
// it; with open_now, of those open now and near the change only, the
// rest held at the solution's values), then the best that improve on it
// are made, far enough apart that each one's score still roughly holds,
// up to `wanted` of them. When none
// improves, the best is made all the same, so a stuck solution moves on.
// False when nothing fits at all.
bool MakeBestChanges(SolutionEditor& editor, const std::vector<int>& open, const std::vector<int>* open_now,
                     std::size_t wanted, double shrink_cost, double add_cost, const SettlingLimits& limits,
                     std::mt19937& rng) {
  const int stride = editor.Solution().Stride();
  std::vector<Candidate> candidates;
  for (int cell : open) {
    if (editor.IsWater(cell)) {
      for (Change change : {Change::Merge, Change::Grow, Change::AddIsland, Change::AddDomino})
        if (limits.may_add_clues || (change != Change::AddIsland && change != Change::AddDomino))
          candidates.push_back({UniformUnit(rng), change, cell, static_cast<std::uint32_t>(rng())});
    } else {
      for (Change change : {Change::MoveClue, Change::Shrink})
        candidates.push_back({UniformUnit(rng), change, cell, static_cast<std::uint32_t>(rng())});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  candidates.resize(std::min(candidates.size(), std::max(limits.sample, 6 * wanted)));

  const int ones_before = IslandsOfOne(editor.Solution());
  // Each candidate is scored on its own copy, so they may run at once.
  RunJobs(candidates.size(), limits.threads, [&](std::size_t k) {
    Candidate& c = candidates[k];
    CellGrid copy = editor.Solution();
    SolutionEditor trial(copy, editor.MaxIsland(), editor.SymmetryKept());
    if (!MakeCandidate(trial, c, limits)) return;
    // Cutting land away splits islands and drowns land, which makes the
    // plain puzzles of many small islands: it must earn its place, and so
    // must every new island of 1, whichever change makes it (the rules love
    // those; authors use few). The race key only breaks ties.
    c.new_ones = IslandsOfOne(copy) - ones_before;
    const int new_ones = std::max(0, c.new_ones);
    const std::size_t left_open = open_now
                                      ? CellsRulesLeaveOpen(copy, OpenNowAndNear(*open_now, editor.Solution(), copy)).size()
                                      : OpenCells(copy, limits).size();
    c.score = static_cast<double>(left_open) + c.key / 8 +
              (c.change == Change::Shrink ? shrink_cost : 0.0) + new_ones * add_cost +
              (c.change == Change::AddDomino ? kAddDominoCost : 0.0);
    c.fits = true;
  });
  std::vector<const Candidate*> made;
  for (const Candidate& c : candidates)
    if (c.fits) made.push_back(&c);
  if (made.empty()) return false;
  std::sort(made.begin(), made.end(), [](const Candidate* a, const Candidate* b) { return a->score < b->score; });
  const double now = static_cast<double>(open.size());
  const bool checks_ones_made = editor.Solution().Rows() * editor.Solution().Cols() <= kLargestPayingBoard;
  std::vector<int> changed;
  for (const Candidate* c : made) {
    if (changed.size() >= wanted || (!changed.empty() && c->score >= now)) break;
    bool near_changed = false;
    for (int cell : changed) near_changed = near_changed || Distance(cell, c->cell, stride) <= 3;
    if (near_changed) continue;
    // Made again on the solution as it is now, which checks that it still
    // fits, and up to 30 x 30 that it adds no 1 its score did not pay for:
    // a cut of an island that an earlier change of the step cut too may
    // leave pieces of one cell. Past 30 x 30, where a 1 costs less and
    // less, that check made more 1s, not fewer (50 x 50 Easy, 3 seeds:
    // 30% -> 34%, density 0.137 -> 0.141).
    const CellGrid saved = editor.Solution();
    const int ones = IslandsOfOne(saved);
    if (!MakeCandidate(editor, *c, limits)) continue;
    if (checks_ones_made && IslandsOfOne(editor.Solution()) - ones > c->new_ones) {
      editor.Restore(saved);
      continue;
    }
    changed.push_back(c->cell);
  }
  return true;
}

// The cells and their orthogonal neighbours on the board, each once.
std::vector<int> WithNeighbours(const CellGrid& grid, const std::vector<int>& cells) {
  std::vector<char> in(grid.size(), 0);
  for (int cell : cells) {
    in[cell] = 1;
    for (int step : Steps(grid.Stride())) {
      const int n = cell + step, r = n / grid.Stride(), c = n % grid.Stride();
      if (r >= 1 && r <= grid.Rows() && c >= 1 && c <= grid.Cols()) in[n] = 1;
    }
  }
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(in.size()); ++i)
    if (in[i]) out.push_back(i);
  return out;
}

std::vector<int> OpenAfterRules(const exact::ExactPuzzle& puzzle, exact::States states) {
  exact::Propagator propagator(puzzle);
  propagator.Propagate(states);
  std::vector<int> open;
  for (int cell : puzzle.playing)
    if (states[cell] == exact::kUnknown) open.push_back(cell);
  return open;
}

// The rules love islands of 1 and authors use few, so once the rules
// prove the solution, each 1 grows by a cell, or joins an island beside
// it through one, wherever the rules still prove the whole board after,
// at once or after a short repair near the change that leaves fewer 1s
// and fewer clues, a 1 counting as two: the repair may split an island
// into larger pieces for the 1 it takes away. The check near the change
// turns most tries down cheaply: it never leaves fewer cells open than
// the whole board's.
void GrowIslandsOfOne(SolutionEditor& editor, std::mt19937& rng, const std::atomic<bool>* cancel, int threads) {
  const CellGrid& solution = editor.Solution();
  std::vector<int> ones;
  for (int i = 0; i < static_cast<int>(solution.size()); ++i)
    if (solution.data()[i] == Cell{1}) ones.push_back(i);
  Shuffle(ones.begin(), ones.end(), rng);
  for (int one : ones) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return;
    if (solution.data()[one] != Cell{1}) continue;  // an earlier change took it
    auto steps = Steps(solution.Stride());
    Shuffle(steps.begin(), steps.end(), rng);
    const CellGrid before = solution;
    const int ones_before = IslandsOfOne(before);
    const std::size_t weight_before = editor.Islands().Islands().size() + ones_before;
    for (int step : steps) {
      if (!editor.Grow(one + step) && !editor.Merge(one + step)) continue;
      const std::vector<int> window = CellsNearChange(solution, {one, one + step});
      const std::size_t open_near = CellsRulesLeaveOpen(solution, window).size();
      bool proved = false;
      if (open_near == 0) {
        proved = CellsRulesLeaveOpen(solution).empty();
      } else if (open_near <= kMostOpenRepaired) {
        SettlingLimits repair;
        repair.max_steps = kRepairSteps;
        repair.may_add_clues = false;
        repair.sample = kRepairSample;
        repair.window = &window;
        repair.threads = threads;
        repair.may_split = true;
        const auto ones = [&solution] { return IslandsOfOne(solution); };
        proved = SettleByRules(editor, rng, nullptr, repair) && ones() < ones_before &&
                 editor.Islands().Islands().size() + ones() < weight_before && CellsRulesLeaveOpen(solution).empty();
      }
      if (proved) break;
      editor.Restore(before);
    }
  }
}

}  // namespace

std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution) {
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
  return OpenAfterRules(puzzle, puzzle.initial);
}

std::vector<int> CellsRulesLeaveOpen(const CellGrid& solution, const std::vector<int>& window) {
  const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols());
  exact::States states = SolutionStates(puzzle, solution);
  for (int cell : window)
    if (puzzle.initial[cell] == exact::kUnknown) states[cell] = exact::kUnknown;
  return OpenAfterRules(puzzle, states);
}

bool RepairsMaySplit(int cells) { return cells <= kLargestBoardSplit; }

bool SettleByRules(SolutionEditor& editor, std::mt19937& rng, const std::atomic<bool>* cancel,
                   const SettlingLimits& asked) {
  const int cells = editor.Solution().Rows() * editor.Solution().Cols();
  SettlingLimits limits = asked;
  limits.may_split = limits.may_split && RepairsMaySplit(cells);
  // Past 20 x 20 a settling that runs out of steps wastes more than the
  // steps it would still need, since most end near the limit.
  const int max_steps = limits.max_steps > 0 ? limits.max_steps : 40 + cells / 5 + std::max(0, cells - 400) / 6;
  std::size_t fewest_open = static_cast<std::size_t>(cells) + 1;
  // Past 30 x 30 a new 1 costs less and less: paying full price there
  // made a 50 x 50 puzzle settle some four times slower.
  const double large_board_share = std::pow(std::min(1.0, kLargestPayingBoard / cells), 2);
  const bool dear = cells >= kSmallestBoardPayingMore && cells <= kLargestBoardPayingMore;
  int last_progress = 0;
  for (int step = 0;; ++step) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    std::vector<int> open = OpenCells(editor.Solution(), limits);
    if (open.empty()) {
      // A whole board proved: the 1s it leaves may grow now.
      if (!limits.window) GrowIslandsOfOne(editor, rng, cancel, limits.threads);
      return true;
    }
    if (step >= max_steps) return false;
    Shuffle(open.begin(), open.end(), rng);
    // Cutting land costs extra until the open cells have stopped
    // shrinking for a while; then it may be the way out.
    if (open.size() < fewest_open) {
      fewest_open = open.size();
      last_progress = step;
    }
    // Stuck for a few steps, the changes may come from the cells around
    // the open ones too.
    const int stuck = step - last_progress;
    const double shrink_cost = stuck < 8 ? kShrinkCost : 0.0;
    const double add_cost =
        (stuck < 8 ? (dear ? kDearAddIslandCost : kAddIslandCost) : (dear ? kDearStuckAddIslandCost : kStuckAddIslandCost)) *
        large_board_share;
    const std::vector<int> places = stuck < 3 ? open : WithNeighbours(editor.Solution(), open);
    // Past 30 x 30 a change is scored near it and where the board is open
    // now, not on the whole board: the settling took a third of a 50 x 50
    // puzzle's time, and this window holds most of what a change does.
    // On 30 x 30 it cost looks (more 1s, smaller islands).
    const bool scored_near = !limits.window && cells > kLargestBoardScoredWhole;
    if (!MakeBestChanges(editor, places, scored_near ? &open : nullptr, std::max<std::size_t>(1, open.size() / 10),
                         shrink_cost, add_cost, limits, rng))
      return false;
  }
}

}  // namespace vardeko
