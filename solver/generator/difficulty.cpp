#include "solver/generator/difficulty.h"

#include <algorithm>

#include "solver/hints/hint.h"

namespace vardeko {

namespace {

// Trials whose chain has at most this many links are short: a player can
// follow them in the head. People's puzzles have a median of 4.
constexpr std::size_t kShortChain = 8;

int LastEasyLevel() { return hints::LevelOf(hints::Rule::CutOff); }

bool LongTrial(const HintStep& step) {
  return step.rule == hints::Rule::ShapeTrial || (step.rule == hints::Rule::Trial && step.chain.size() > kShortChain);
}

bool SolvedWithin(const CellGrid& puzzle, int rows, int cols, int max_level) {
  HintOptions options;
  options.max_level = max_level;
  return Explain(puzzle, rows, cols, options).solved;
}

}  // namespace

std::string DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
  }
  return "";
}

std::optional<Difficulty> PlainGrade(const CellGrid& puzzle, int rows, int cols) {
  HintOptions plain;
  plain.max_level = hints::kLastPlainLevel;
  const Explanation without_trials = Explain(puzzle, rows, cols, plain);
  if (!without_trials.solved) return std::nullopt;
  // One run settles both grades, because hardest_level tells whether anything above the easy
  // levels was used.
  return without_trials.hardest_level <= LastEasyLevel() ? Difficulty::Easy : Difficulty::Medium;
}

Difficulty GradePuzzle(const CellGrid& puzzle, int rows, int cols, const CellGrid* solution) {
  if (const std::optional<Difficulty> plain = PlainGrade(puzzle, rows, cols)) return *plain;
  return TrialLoadOf(puzzle, rows, cols, solution).grade;
}

int TrialSteps(const CellGrid& puzzle, int rows, int cols) {
  const Explanation explanation = Explain(puzzle, rows, cols);
  int trials = 0;
  for (const HintStep& step : explanation.steps) trials += hints::IsTrial(step.rule) ? 1 : 0;
  return trials;
}

TrialLoad TrialLoadOf(const CellGrid& puzzle, int rows, int cols, const CellGrid* solution,
                      const std::atomic<bool>* cancel, const TrialBound& bound) {
  HintOptions options;
  options.max_level = hints::LevelOf(hints::Rule::Trial);
  options.solution = solution;
  options.cancel = cancel;
  int trials = 0;
  std::function<bool(const HintStep&)> stop_after;
  if (bound.most_trial_steps > 0 || bound.longest_chain > 0) {
    stop_after = [&trials, bound](const HintStep& step) {
      if (!hints::IsTrial(step.rule)) return false;
      ++trials;
      return (bound.most_trial_steps > 0 && trials > bound.most_trial_steps) ||
             (bound.longest_chain > 0 && static_cast<int>(step.chain.size()) > bound.longest_chain);
    };
  }
  const Explanation explanation = Explain(puzzle, rows, cols, options, stop_after);
  TrialLoad load;
  load.beyond = explanation.cut_short;
  load.solved = explanation.solved && !load.beyond;
  for (const HintStep& step : explanation.steps) {
    load.long_trial = load.long_trial || LongTrial(step);
    if (!hints::IsTrial(step.rule)) continue;
    ++load.trial_steps;
    load.longest_chain = std::max(load.longest_chain, static_cast<int>(step.chain.size()));
  }
  // The ladder takes a trial only where its plain levels are stuck, so
  // with none this is the explanation without trials.
  if (load.trial_steps == 0 && explanation.solved)
    load.grade = explanation.hardest_level <= LastEasyLevel() ? Difficulty::Easy : Difficulty::Medium;
  else
    load.grade = explanation.solved && !load.long_trial ? Difficulty::Medium : Difficulty::Hard;
  return load;
}

bool PlainLevelsSolve(const CellGrid& puzzle, int rows, int cols, Difficulty grade) {
  switch (grade) {
    case Difficulty::Easy: return SolvedWithin(puzzle, rows, cols, LastEasyLevel());
    case Difficulty::Medium: return SolvedWithin(puzzle, rows, cols, hints::kLastPlainLevel);
    // No puzzle grades above Hard, so the answer is known without an explanation.
    case Difficulty::Hard: return true;
  }
  return true;
}

}  // namespace vardeko
