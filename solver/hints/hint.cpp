#include "solver/hints/hint.h"

#include <algorithm>
#include <stdexcept>

#include "solver/exact/count_report.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/hints/cell_names.h"
#include "solver/hints/step_finder.h"
#include "solver/usable_cpus.h"

namespace vardeko {

using namespace exact;
using hints::Deduction;
using hints::Finding;

namespace {

// The puzzle in the solver's layout and the position's marks on it.
struct Position {
  ExactPuzzle puzzle;
  States states;
};

// Starts from what the puzzle itself fixes and lets the board fill only cells still unknown, so a
// mark cannot override a clue. A board value that is neither Land nor Water leaves its cell
// unknown.
Position MakePosition(const CellGrid& puzzle, const CellGrid& board, int rows, int cols) {
  if (puzzle.Rows() != rows || puzzle.Cols() != cols || board.Rows() != rows || board.Cols() != cols)
    throw std::invalid_argument("hint: the grids are not rows x cols");
  Position position{MakeExactPuzzle(puzzle, rows, cols), {}};
  position.states = position.puzzle.initial;
  for (const int cell : position.puzzle.playing) {
    if (position.states[cell] != kUnknown) continue;
    const Cell mark = board[cell / position.puzzle.stride][cell % position.puzzle.stride];
    if (mark == Land) position.states[cell] = kLand;
    else if (mark == Water) position.states[cell] = kWater;
  }
  return position;
}

HintCell CellOf(const ExactPuzzle& p, int cell) { return {cell / p.stride, cell % p.stride}; }

HintStep ToHintStep(const ExactPuzzle& p, const Deduction& deduction) {
  HintStep step;
  step.cell = CellOf(p, deduction.cell);
  step.land = deduction.state == kLand;
  step.rule = deduction.rule;
  for (const int cell : deduction.reasons) step.reasons.push_back(CellOf(p, cell));
  step.sentence = deduction.sentence;
  for (const Deduction& link : deduction.chain) step.chain.push_back(ToHintStep(p, link));
  step.broken = deduction.broken_sentence;
  for (const int cell : deduction.broken_cells) step.broken_cells.push_back(CellOf(p, cell));
  return step;
}

// A solution grid in the solver's layout.
States SolutionStates(const ExactPuzzle& p, const CellGrid& solution) {
  States states(p.initial.size(), kOutside);
  for (const int cell : p.playing) states[cell] = IsLand(solution[cell / p.stride][cell % p.stride]) ? kLand : kWater;
  return states;
}

int TrialThreads(const HintOptions& options) { return options.threads > 0 ? options.threads : UsableCpus(); }

int FirstOpen(const Position& position) {
  const auto open = std::find_if(position.puzzle.playing.begin(), position.puzzle.playing.end(),
                                 [&](int cell) { return position.states[cell] == kUnknown; });
  return open == position.puzzle.playing.end() ? -1 : *open;
}

Hint WithSentence(HintKind kind, std::string sentence) {
  Hint hint;
  hint.kind = kind;
  hint.sentence = std::move(sentence);
  return hint;
}

}  // namespace

Hint FindHint(const CellGrid& puzzle, const CellGrid& board, int rows, int cols, const SolutionCount& count,
              const HintOptions& options) {
  switch (count.kind) {
    case SolutionKind::None: return WithSentence(HintKind::NoSolution, CountReport(count, rows, cols));
    case SolutionKind::Several: return WithSentence(HintKind::SeveralSolutions, CountReport(count, rows, cols));
    case SolutionKind::Unknown: return WithSentence(HintKind::Unknown, CountReport(count, rows, cols));
    case SolutionKind::One: break;
  }
  const Position position = MakePosition(puzzle, board, rows, cols);
  const ExactPuzzle& p = position.puzzle;
  const CellGrid& solution = count.first;
  for (const int cell : p.playing) {
    const std::uint8_t state = position.states[cell];
    if (state == kUnknown || p.clue[cell] > 0) continue;
    const bool land = IsLand(solution[cell / p.stride][cell % p.stride]);
    if ((state == kLand) == land) continue;
    Hint hint = WithSentence(HintKind::Mistake,
                             hints::Capitalized(hints::CellName(p, cell)) + " should be " + (land ? "land." : "water."));
    hint.step.cell = CellOf(p, cell);
    hint.step.land = land;
    return hint;
  }
  const int open = FirstOpen(position);
  if (open < 0) return WithSentence(HintKind::Solved, "The puzzle is solved.");

  hints::StepFinder finder(p);
  finder.SetCancel(options.cancel);
  finder.SetThreads(TrialThreads(options));
  const States solution_states = SolutionStates(p, solution);
  finder.SetSolution(&solution_states);
  const Finding found = finder.Find(position.states, options.max_level);
  if (found.kind == Finding::Step) {
    Hint hint = WithSentence(HintKind::Step, found.step.sentence);
    hint.step = ToHintStep(p, found.step);
    return hint;
  }
  if (finder.Cancelled()) return WithSentence(HintKind::Unknown, "The hint was cancelled.");
  // Nothing short decides a cell (a broken position cannot happen here:
  // every mark agrees with the solution). Offer a cell of the solution.
  const bool land = IsLand(solution[open / p.stride][open % p.stride]);
  Hint hint = WithSentence(HintKind::NoStep, "No short chain of the rules decides any cell. In the solution, " +
                                                 hints::CellName(p, open) + " is " + (land ? "land." : "water."));
  hint.step.cell = CellOf(p, open);
  hint.step.land = land;
  return hint;
}

Hint FindHint(const CellGrid& puzzle, const CellGrid& board, int rows, int cols, const HintOptions& options,
              const SearchLimits& limits) {
  SearchLimits counting = limits;
  // The count obeys the hint's cancel flag unless the limits bring their own.
  if (!counting.cancel) counting.cancel = options.cancel;
  return FindHint(puzzle, board, rows, cols, CountSolutions(puzzle, rows, cols, counting), options);
}

Explanation Explain(const CellGrid& puzzle, int rows, int cols, const HintOptions& options,
                    const std::function<bool(const HintStep&)>& stop_after) {
  Position position = MakePosition(puzzle, puzzle, rows, cols);
  const ExactPuzzle& p = position.puzzle;
  hints::StepFinder finder(p);
  finder.SetCancel(options.cancel);
  finder.SetThreads(TrialThreads(options));
  States solution_states;
  if (options.solution) {
    if (options.solution->Rows() != rows || options.solution->Cols() != cols)
      throw std::invalid_argument("explain: the solution is not rows x cols");
    solution_states = SolutionStates(p, *options.solution);
    finder.SetSolution(&solution_states);
  }
  Explanation explanation;
  for (;;) {
    const Finding found = finder.Find(position.states, options.max_level);
    if (found.kind == Finding::Broken) {
      explanation.broken = true;
      explanation.broken_sentence = hints::Capitalized(found.step.sentence) + ".";
      break;
    }
    if (found.kind != Finding::Step) {
      explanation.cancelled = finder.Cancelled();
      break;
    }
    position.states[found.step.cell] = found.step.state;
    explanation.steps.push_back(ToHintStep(p, found.step));
    explanation.hardest_level = std::max(explanation.hardest_level, hints::LevelOf(found.step.rule));
    if (stop_after && stop_after(explanation.steps.back())) {
      explanation.cut_short = true;
      break;
    }
  }
  explanation.solved = !explanation.broken && FirstOpen(position) < 0;
  return explanation;
}

}  // namespace vardeko
