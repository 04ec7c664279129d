#include "solver/generator/generation_attempt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "solver/exact/solution_count.h"
#include "solver/generator/island_map.h"
#include "solver/generator/island_sizes.h"
#include "solver/generator/parallel_jobs.h"
#include "solver/generator/rule_settling.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time since the last lap to one phase of the times, when kept.
class PhaseClock {
 public:
  explicit PhaseClock(PhaseTimes* times) : times_(times), lap_(Clock::now()) {}
  void Lap(PhaseTimes::Seconds PhaseTimes::*phase) {
    const Clock::time_point now = Clock::now();
    if (times_) times_->*phase += now - lap_;
    lap_ = now;
  }

 private:
  PhaseTimes* times_;
  Clock::time_point lap_;
};

// The most cells a thinning change may leave open and still be repaired.
constexpr int kRepairOpen = 30;

Difficulty GradeOf(const CellGrid& solution) {
  return GradePuzzle(PuzzleOf(solution), solution.Rows(), solution.Cols(), &solution);
}

bool PlainLevelsSolve(const CellGrid& solution, Difficulty grade) {
  return PlainLevelsSolve(PuzzleOf(solution), solution.Rows(), solution.Cols(), grade);
}

// The last of the solutions (each needing as much reasoning as the one
// before or more) whose grade is the one wanted, Easy or Medium; nothing
// when there is none. The last one that the plain levels of the grade
// finish is found by search, which never needs the slow trials; a Medium
// one that needs short trials is passed over. For Medium the explanation
// that search makes grades the solution too, so none is explained twice.
std::optional<CellGrid> LastOfGrade(const std::vector<CellGrid>& solutions, Difficulty wanted) {
  if (solutions.empty()) return std::nullopt;
  std::vector<std::optional<Difficulty>> grades(solutions.size());
  const auto passes = [&](int k) {
    const CellGrid& solution = solutions[k];
    if (wanted == Difficulty::Easy) return PlainLevelsSolve(solution, Difficulty::Easy);
    grades[k] = PlainGrade(PuzzleOf(solution), solution.Rows(), solution.Cols());
    return grades[k].has_value();
  };
  // Invariant: solutions[low] passes when low >= 0; solutions[high] fails
  // when high < size. The one wanted is most often near the end, so the
  // steps back from the end double before halving starts.
  const int size = static_cast<int>(solutions.size());
  int low = -1, high = size;
  for (int back = 1; low < 0 && high > 0; back *= 2) {
    const int k = std::max(0, size - back);
    if (passes(k)) low = k;
    else high = k;
  }
  while (low >= 0 && high - low > 1) {
    const int middle = (low + high) / 2;
    if (passes(middle)) low = middle;
    else high = middle;
  }
  if (low < 0) return std::nullopt;
  const Difficulty grade = grades[low] ? *grades[low] : GradeOf(solutions[low]);
  if (grade != wanted) return std::nullopt;
  return solutions[low];
}

// The trial steps a Hard puzzle may ask for, by its board's area: about
// twice the median of people's puzzles that need trials (5 up to 225
// cells, 19 up to 400, 34 past that) and a little under it on the boards
// of 400 to 900 cells. Past it a puzzle is a grind.
int TrialBudget(int cells) {
  if (cells <= 225) return 10;
  if (cells <= 400) return 30;
  return std::clamp(40 * cells / 900, 30, 2 * 34);
}

// The longest trial chain a Hard puzzle may ask a player to follow.
constexpr int kLongestChain = 14;

TrialBound ReasonFor(int cells) { return {TrialBudget(cells), kLongestChain}; }

// Hard by a long trial, and finished within reason: not Hard by the
// ladder being stuck, nor a grind.
bool HardWithinReason(const TrialLoad& load) {
  return !load.beyond && load.solved && load.grade == Difficulty::Hard;
}

TrialLoad LoadOf(const CellGrid& solution, const std::atomic<bool>* stop, const TrialBound& bound) {
  return TrialLoadOf(PuzzleOf(solution), solution.Rows(), solution.Cols(), &solution, stop, bound);
}

// The cells of the solutions that need trials explained at most in one
// look for a Hard one within reason (twelve of 15 x 15): each costs as
// much as grading it.
constexpr int kMostTrialExplainedCells = 12 * 225;

// Up to this many cells a try is quick, so the Hard ones within reason
// are looked for back from the end of a whole thinning. On larger boards
// each trial step the thinning adds costs more, so the thinning stops
// once it goes beyond reason: on 15 x 15 looking back was two thirds of
// a Hard puzzle's time, and a puzzle took 5 tries at the median (20
// seeds: 2.5 s, largest 10.5 s); watched, 2 tries (1.0 s, largest 5.6 s).
constexpr int kMostCellsLookedBack = 100;

// Up to this many cells a Hard puzzle's trial chains stay within
// kLongestChain even when its trials may run past the budget.
constexpr int kMostCellsOfBoundedChains = 225;

// Up to this many cells, a thinning with no Hard puzzle within reason
// goes on with the search: a Hard one within reason comes of it about
// once in fifteen, and costs a little less than a new try. On 15 x 15 it
// came once in ten and cost three times what a new try costs.
constexpr int kMostCellsThinnedBySearch = 100;

// The Hard puzzle of a small board's thinning: the last one within
// reason. Hard ones and easier ones alternate along a thinning, so it
// looks back from the last one by one, as far as the explanations
// allowed reach.
std::optional<CellGrid> HardOf(const std::vector<CellGrid>& solutions, const std::atomic<bool>* stop) {
  if (solutions.empty()) return std::nullopt;
  const int cells = solutions.front().Rows() * solutions.front().Cols();
  const int most_explains = std::max(1, kMostTrialExplainedCells / cells);
  int trial_explains = 0;
  for (auto solution = solutions.rbegin(); solution != solutions.rend() && trial_explains < most_explains;
       ++solution) {
    if (stop && stop->load()) return std::nullopt;
    const TrialLoad load = LoadOf(*solution, stop, ReasonFor(cells));
    if (load.trial_steps > 0 || !load.solved) ++trial_explains;
    if (HardWithinReason(load)) return *solution;
  }
  return std::nullopt;
}

// The trial steps grow along a thinning by trials, each change kept
// adding a few, so a large board's Hard puzzle within reason lies a few
// changes into it, and thinning on is wasted. The watch explains the
// solution after 1, 2, 4, 8, ... changes, within the bound only, and
// ends the thinning at the first beyond reason; the last within reason
// is then found by halving the changes between.
class ReasonWatch {
 public:
  // first: the index in the whole list of the thinning's first solution.
  // With first_hard, the thinning also stops at the first Hard one within
  // the bound, and that one is chosen: the one that asks least.
  // threads: the solutions explained at once while halving (see
  // HalveAhead); the choice is the same for any number.
  ReasonWatch(std::size_t first, const TrialBound& bound, const std::atomic<bool>* stop, bool first_hard = false,
              int threads = 1)
      : first_(first), bound_(bound), stop_(stop), first_hard_(first_hard), threads_(std::max(1, threads)) {}

  bool GoOn(const std::vector<CellGrid>& kept) {
    const std::size_t count = kept.size();
    if ((count & (count - 1)) != 0) return true;
    const TrialLoad& load = Load(first_ + count - 1, kept.back());
    return !load.beyond && !(first_hard_ && HardWithinReason(load)) && !Stopped();
  }

  // The last Hard one within reason of the whole list (with first_hard,
  // the first found), the watched thinning at its end; nothing when there
  // is none.
  std::optional<CellGrid> Choose(const std::vector<CellGrid>& solutions) {
    if (solutions.empty()) return std::nullopt;
    if (first_hard_)
      for (const auto& [index, load] : loads_)
        if (HardWithinReason(load)) return solutions[index];
    const std::size_t last = solutions.size() - 1;
    if (!loads_.count(last)) Load(last, solutions[last]);
    // Invariant: every solution before the thinning, and the one at low
    // when it is loaded, is within the bound; the one at high is beyond
    // it, or high is past the end.
    std::size_t low = first_ - 1, high = solutions.size();
    for (const auto& [index, load] : loads_) {
      if (load.beyond) {
        high = index;
        break;
      }
      low = index;
    }
    while (high - low > 1 && !Stopped()) HalveAhead(solutions, low, high);
    first_beyond_ = high;
    if (Stopped()) return std::nullopt;
    for (auto load = loads_.rbegin(); load != loads_.rend(); ++load)
      if (load->first < high && HardWithinReason(load->second)) return solutions[load->first];
    return std::nullopt;
  }

  // After Choose: the first solution beyond the bound, or the list's size.
  std::size_t FirstBeyond() const { return first_beyond_; }
  // After Choose: the explanation of the first solution beyond the bound;
  // nothing when none is.
  const TrialLoad* FirstBeyondLoad() const {
    const auto load = loads_.find(first_beyond_);
    return load != loads_.end() && load->second.beyond ? &load->second : nullptr;
  }
  // Whether the first beyond went past only by its chain, within the trial steps.
  bool FirstBeyondByChainOnly() const {
    const TrialLoad* load = FirstBeyondLoad();
    return load && load->trial_steps <= bound_.most_trial_steps;
  }

 private:
  // The next steps of the halving, explained ahead at once: the middle of
  // the gap, the middles of both its halves, and so on, as deep as the
  // threads reach. Only the ones the halving then steps on are kept, so
  // it chooses what halving one at a time chooses, in a fraction of the
  // time.
  void HalveAhead(const std::vector<CellGrid>& solutions, std::size_t& low, std::size_t& high) {
    const auto middle = [](std::size_t a, std::size_t b) { return a + (b - a) / 2; };
    int depth = 1;
    while ((std::size_t{1} << (depth + 1)) - 1 <= static_cast<std::size_t>(threads_)) ++depth;
    std::vector<std::size_t> points;
    std::vector<std::pair<std::size_t, std::size_t>> gaps{{low, high}};
    for (int level = 0; level < depth; ++level) {
      std::vector<std::pair<std::size_t, std::size_t>> halves;
      for (const auto& [a, b] : gaps) {
        if (b - a <= 1) continue;
        const std::size_t m = middle(a, b);
        points.push_back(m);
        halves.push_back({a, m});
        halves.push_back({m, b});
      }
      gaps = std::move(halves);
    }
    std::vector<TrialLoad> loads(points.size());
    RunJobs(points.size(), threads_, [&](std::size_t k) { loads[k] = LoadOf(solutions[points[k]], stop_, bound_); });
    std::map<std::size_t, TrialLoad> ahead;
    for (std::size_t k = 0; k < points.size(); ++k) ahead[points[k]] = loads[k];
    for (int level = 0; level < depth && high - low > 1; ++level) {
      const std::size_t m = middle(low, high);
      const TrialLoad& load = loads_[m] = ahead.at(m);
      if (load.beyond) high = m;
      else low = m;
    }
  }

  const TrialLoad& Load(std::size_t index, const CellGrid& solution) {
    return loads_[index] = LoadOf(solution, stop_, bound_);
  }
  bool Stopped() const { return stop_ && stop_->load(); }

  const std::size_t first_;
  const TrialBound bound_;
  const std::atomic<bool>* stop_;
  const bool first_hard_;
  const int threads_;
  std::map<std::size_t, TrialLoad> loads_;  // by index in the whole list
  std::size_t first_beyond_ = 0;
};

// The reasoning that keeps a thinned puzzle near the grade: the rules for
// Easy, the rules and island shapes (the hints' plain levels) for Medium,
// trials, which reach past the hints' short ones, for Hard.
Reasoning ThinningReasoning(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return Reasoning::Rules;
    case Difficulty::Medium: return Reasoning::Shapes;
    case Difficulty::Hard: return Reasoning::Trials;
  }
  return Reasoning::Trials;
}

// How many changes thinning tries and how many side steps it takes. A
// check costs more on a larger board, and more with more reasoning than
// the rules, so those step aside less often and try fewer a cell.
void SetEffort(ThinningGoal& goal, int cells) {
  if (goal.max_tests > 0 || goal.max_side_steps > 0) return;
  if (goal.reasoning == Reasoning::Rules) {
    goal.max_tests = 6 * cells;
    goal.max_side_steps = std::max(1, cells <= 400 ? cells / 5 : cells / 10);
  } else if (cells <= 400) {
    goal.max_tests = 4 * cells;
    goal.max_side_steps = std::max(1, cells / 5);
  } else {
    goal.max_tests = 2 * cells;
    goal.max_side_steps = std::max(1, cells / 50);
  }
}

// How far thinning gets depends much on the random order it tries
// changes in. Easy thinning is quick, so a board up to 400 cells thins a
// few drafts from the same settled solution and keeps the best.
int DraftsFor(const AttemptPlan& plan) {
  const int cells = plan.rows * plan.cols;
  if (plan.difficulty != Difficulty::Easy || cells > 400) return 1;
  return std::clamp(static_cast<int>(std::lround(400.0 / cells)), 2, 3);
}

int ClueCount(const CellGrid& solution) { return static_cast<int>(IslandMap(solution).Islands().size()); }

int LandCount(const CellGrid& solution) {
  int land = 0;
  for (int r = 1; r <= solution.Rows(); ++r)
    for (int c = 1; c <= solution.Cols(); ++c) land += IsLand(solution[r][c]) ? 1 : 0;
  return land;
}

int OnesCount(const CellGrid& solution) {
  return static_cast<int>(std::count(solution.data(), solution.data() + solution.size(), Cell{1}));
}

// Fewer clues, a 1 counting as two (authors use few), or as many on more land.
bool LooksBetter(const CellGrid& a, const CellGrid& b) {
  const int clues_a = ClueCount(a) + OnesCount(a), clues_b = ClueCount(b) + OnesCount(b);
  if (clues_a != clues_b) return clues_a < clues_b;
  return LandCount(a) > LandCount(b);
}

// The settled solution and the solutions of the best of the drafts'
// thinnings after it, in order; the editor ends on the last of them.
std::vector<CellGrid> ThinnedDrafts(SolutionEditor& editor, const ThinningGoal& goal, int drafts, std::mt19937& rng,
                                    const std::atomic<bool>* stop) {
  const CellGrid settled = editor.Solution();
  std::vector<CellGrid> best;
  for (int draft = 0; draft < drafts && !(stop && stop->load()); ++draft) {
    editor.Restore(settled);
    std::vector<CellGrid> thinned{settled};
    for (CellGrid& kept : ThinClues(editor, goal, rng, stop)) thinned.push_back(std::move(kept));
    if (best.empty() || LooksBetter(thinned.back(), best.back())) best = std::move(thinned);
  }
  // Stopped before the first draft: the settled solution is all there is.
  if (best.empty()) best.push_back(settled);
  editor.Restore(best.back());
  return best;
}

// Thinning with more reasoning than the rules checks slowly, and much of
// what it would thin the rules with repairs thin sooner. So Medium and
// Hard thin by the rules first, with few side steps, then by their own
// reasoning from there: what the rules prove, more reasoning proves too,
// so the solutions still need as much reasoning as the one before or more.
// A watch, when given, may end the second stage early.
std::vector<CellGrid> ThinnedByRulesFirst(SolutionEditor& editor, const ThinningGoal& goal, std::mt19937& rng,
                                          const std::atomic<bool>* stop, PhaseClock& clock,
                                          std::optional<ReasonWatch>* watch = nullptr) {
  const int cells = editor.Solution().Rows() * editor.Solution().Cols();
  ThinningGoal rules = goal;
  rules.reasoning = Reasoning::Rules;
  rules.repair_open = kRepairOpen;
  rules.max_tests = rules.max_side_steps = 0;
  SetEffort(rules, cells);
  rules.max_side_steps = std::max(1, cells / 50);
  std::vector<CellGrid> thinned = ThinnedDrafts(editor, rules, 1, rng, stop);
  clock.Lap(&PhaseTimes::thin_rules);
  ThinningGoal own = goal;
  if (watch) {
    watch->emplace(thinned.size(), ReasonFor(cells), stop, false, goal.threads);
    own.go_on = [watch](const std::vector<CellGrid>& kept) { return (*watch)->GoOn(kept); };
  }
  for (CellGrid& kept : ThinClues(editor, own, rng, stop)) thinned.push_back(std::move(kept));
  return thinned;
}

}  // namespace

PhaseTimes& PhaseTimes::operator+=(const PhaseTimes& other) {
  for (Seconds PhaseTimes::*phase : {&PhaseTimes::paint, &PhaseTimes::settle, &PhaseTimes::thin_rules,
                                     &PhaseTimes::thin_reasoning, &PhaseTimes::choose, &PhaseTimes::thin_search,
                                     &PhaseTimes::final_proof})
    this->*phase += other.*phase;
  attempts += other.attempts;
  return *this;
}

std::optional<GeneratedPuzzle> RunAttempt(const AttemptPlan& plan, std::mt19937& rng,
                                          const std::atomic<bool>* stop, PhaseTimes* times) {
  PhaseClock clock(times);
  if (times) ++times->attempts;
  const auto stopped = [stop] { return stop && stop->load(); };
  SolutionShape shape = plan.shape;
  if (shape.max_island <= 0) shape.max_island = DrawMaxIsland(plan.rows, plan.cols, rng);
  std::optional<CellGrid> solution;
  for (int paint = 0; paint < 5 && !solution; ++paint) solution = PaintSolution(plan.rows, plan.cols, rng, shape);
  clock.Lap(&PhaseTimes::paint);
  if (!solution) return std::nullopt;
  ThinningGoal goal = plan.thinning;
  goal.reasoning = ThinningReasoning(plan.difficulty);
  // Only the rules' reasoning can measure how far a change is from a
  // proof, which a repair needs; Easy thins with it.
  if (goal.reasoning == Reasoning::Rules) goal.repair_open = kRepairOpen;
  SetEffort(goal, plan.rows * plan.cols);
  SolutionEditor editor(*solution, shape.max_island, shape.symmetry);
  SettlingLimits settling;
  settling.threads = goal.threads;
  const bool settled = SettleByRules(editor, rng, stop, settling);
  clock.Lap(&PhaseTimes::settle);
  if (!settled) return std::nullopt;

  // Thin with the reasoning the grade allows, then step back to the last
  // puzzle of that grade. A large board's Hard thinning is watched, so
  // that it stops once beyond reason.
  const int cells = plan.rows * plan.cols;
  const bool hard = plan.difficulty == Difficulty::Hard;
  std::optional<ReasonWatch> watch;
  std::vector<CellGrid> thinned =
      goal.reasoning == Reasoning::Rules
          ? ThinnedDrafts(editor, goal, DraftsFor(plan), rng, stop)
          : ThinnedByRulesFirst(editor, goal, rng, stop, clock, hard && cells > kMostCellsLookedBack ? &watch : nullptr);
  clock.Lap(goal.reasoning == Reasoning::Rules ? &PhaseTimes::thin_rules : &PhaseTimes::thin_reasoning);
  if (stopped()) return std::nullopt;
  // A Hard puzzle need not be a grind: the last one within reason. When
  // the thinning has none, a large board looks a little past reason, and
  // a board up to 10 x 10 thins further by the search.
  std::optional<CellGrid> chosen = !hard ? LastOfGrade(thinned, plan.difficulty)
                                   : watch ? watch->Choose(thinned)
                                           : HardOf(thinned, stop);
  clock.Lap(&PhaseTimes::choose);
  if (!chosen && watch && !stopped()) {
    // None within reason: short trials piled up past the budget before a
    // long one came, or the first long one was longer than the most. The
    // first Hard one within twice the budget is taken: the one past the
    // bound by its chain alone, or one of a thinning further. Up to 15 x 15
    // the chain stays within the most even so (there a longer one would be
    // the puzzle's longest step by far), and the one past it by its chain
    // cannot be taken. On a large board the search's thinning and its
    // explanations would cost more than a new try.
    const bool bounded_chains = cells <= kMostCellsOfBoundedChains;
    const TrialBound relaxed{2 * TrialBudget(cells), bounded_chains ? kLongestChain : 0};
    if (!bounded_chains && watch->FirstBeyondByChainOnly()) {
      const CellGrid& long_chained = thinned[watch->FirstBeyond()];
      if (HardWithinReason(LoadOf(long_chained, stop, relaxed))) chosen = long_chained;
      clock.Lap(&PhaseTimes::choose);
    }
    // Thinning further pays only when the first one past the bound takes a
    // long trial already, within the most links where chains stay bounded:
    // short trials that piled up past the budget pile up further (on
    // 30 x 30 such a thinning took 10-15 s, and none of those seen came to a
    // Hard one), and a chain past the most only grows (up to 15 x 15, none
    // of 14 such thinnings came back within it).
    const TrialLoad* first_beyond = watch->FirstBeyondLoad();
    const bool worth_thinning_further =
        !first_beyond || (first_beyond->long_trial && (!bounded_chains || first_beyond->longest_chain <= kLongestChain));
    if (!chosen && worth_thinning_further && !stopped()) {
      const std::size_t first = thinned.size();
      ReasonWatch further(first, relaxed, stop, true, goal.threads);
      goal.go_on = [&further](const std::vector<CellGrid>& kept) { return further.GoOn(kept); };
      for (CellGrid& kept : ThinClues(editor, goal, rng, stop)) thinned.push_back(std::move(kept));
      clock.Lap(&PhaseTimes::thin_reasoning);
      chosen = further.Choose(thinned);
      clock.Lap(&PhaseTimes::choose);
    }
  } else if (!chosen && hard && cells <= kMostCellsThinnedBySearch && !stopped()) {
    // What the search thins further is mostly a grind.
    goal.reasoning = Reasoning::Search;
    chosen = HardOf(ThinClues(editor, goal, rng, stop), stop);
    clock.Lap(&PhaseTimes::thin_search);
  }
  if (!chosen || stopped()) return std::nullopt;

  GeneratedPuzzle made{PuzzleOf(*chosen), *chosen, plan.difficulty};
  // Every step above is a proof; the complete solver checks it once more.
  SearchLimits limits;
  limits.threads = 1;
  limits.cancel = stop;
  const SolutionCount count = CountSolutions(made.puzzle, plan.rows, plan.cols, limits);
  clock.Lap(&PhaseTimes::final_proof);
  if (count.kind != SolutionKind::One || count.first != made.solution) return std::nullopt;
  return made;
}

}  // namespace vardeko
