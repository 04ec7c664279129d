/*
 * Searches the rule levels from the lowest up and returns the first finding, be it a step or a
 * broken rule. Plain levels ask the finders directly. Trial levels assume a value for an undecided
 * cell, let TrialFails test it with the propagator and, for shape trials, the island shapes, and
 * then have FollowChain retrace the failure with named rules so that it can be explained. Plain
 * levels and chains share one facts object, which is why the trials have to come last.
 */
#include "solver/hints/step_finder.h"

#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

// The last level a trial's chain may use.
Rule ChainRuleOf(Rule trial) { return trial == Rule::Trial ? Rule::LandCount : kLastPlainRule; }

const char* StateWord(std::uint8_t state) { return state == kLand ? "land" : "water"; }

// Keeps the links the broken rule needs, the links those need, and so on
// back to the assumption. A link whose rule weighs the whole board needs
// every link before it.
void DropIdleLinks(const Deduction& broken, std::vector<Deduction>& chain) {
  // Support may also name cells that were decided before the chain began. They match no link and
  // do no harm here.
  std::vector<int> needed;
  bool all = !broken.local;
  if (!all) needed = broken.support;
  std::vector<std::uint8_t> kept(chain.size(), 0);
  // Going backwards takes one pass, because a link can rest only on earlier ones. Take links for
  // cells 10, 20 and 30, where the broken rule needs 30 and the link for 30 needs 10: 30 is kept
  // and adds 10, 20 is skipped, 10 is kept.
  for (std::size_t k = chain.size(); k-- > 0;) {
    const Deduction& link = chain[k];
    if (!all && std::find(needed.begin(), needed.end(), link.cell) == needed.end()) continue;
    kept[k] = 1;
    if (!link.local) all = true;
    else needed.insert(needed.end(), link.support.begin(), link.support.end());
  }
  std::size_t next = 0;
  for (std::size_t k = 0; k < chain.size(); ++k)
    if (kept[k]) chain[next++] = std::move(chain[k]);
  chain.resize(next);
}

}  // namespace

// The puzzle is held by reference here and in the facts, so it must outlive the finder.
StepFinder::StepFinder(const ExactPuzzle& puzzle) : puzzle_(puzzle), facts_(puzzle), propagator_(puzzle) {}

Finding StepFinder::Find(const States& states, int max_level) {
  cancelled_ = false;
  Finding finding;
  for (int level = LevelOf(kFirstRule); level <= max_level && level <= kTopLevel; ++level) {
    const Rule rule = static_cast<Rule>(level);
    if (IsTrial(rule)) {
      if (FindTrial(states, rule, finding)) return finding;
      // A cancelled trial returns false just like one that found nothing, so the flag tells them
      // apart. A fresh Finding goes back because the local one may hold parts of a trial whose
      // chain was not retraced.
      if (cancelled_) return Finding{};
      continue;
    }
    // Trials come after every plain level, so their chains may reuse the
    // facts for positions of their own.
    if (level == LevelOf(kFirstRule)) facts_.Reset(states);
    if (FindAtLevel(rule, finding)) return finding;
  }
  return Finding{};
}

bool StepFinder::FindAtLevel(Rule rule, Finding& finding) {
  switch (rule) {
    case Rule::CompleteIsland: return FindCompleteIsland(facts_, finding);
    case Rule::TwoIslands: return FindTwoIslands(facts_, finding);
    case Rule::NoPool: return FindNoPool(facts_, finding);
    case Rule::TooBig: return FindTooBig(facts_, finding);
    case Rule::Unreachable: return FindUnreachable(facts_, finding);
    case Rule::IslandExit: return FindIslandExit(facts_, finding);
    case Rule::WaterExit: return FindWaterExit(facts_, finding);
    case Rule::IslandBottleneck: return FindIslandBottleneck(facts_, finding);
    case Rule::WaterSplit: return FindWaterSplit(facts_, finding);
    case Rule::CutOff: return FindCutOff(facts_, finding);
    case Rule::WaterRoom: return FindWaterRoom(facts_, finding);
    case Rule::LandCount: return FindLandCount(facts_, finding);
    case Rule::IslandCovers: return FindIslandCovers(facts_, finding);
    case Rule::IslandTouches: return FindIslandTouches(facts_, finding);
    case Rule::NoIslandFits: return FindNoIslandFits(facts_, finding);
    case Rule::Trial:
    case Rule::ShapeTrial: break;
  }
  return false;
}

// The checks that can show a contradiction, without looking for a step. FollowChain runs them over
// all its levels before it asks for any step; a rule with no check of its own answers false.
bool StepFinder::FindBrokenAtLevel(Rule rule, Finding& finding) {
  switch (rule) {
    case Rule::CompleteIsland: return FindBrokenLand(facts_, finding);
    case Rule::NoPool: return FindBrokenPool(facts_, finding);
    case Rule::Unreachable: return FindBrokenReach(facts_, finding);
    case Rule::WaterExit: return FindShutInWater(facts_, finding);
    case Rule::WaterSplit: return FindBrokenWater(facts_, finding);
    case Rule::LandCount: return FindBrokenLandCount(facts_, finding);
    case Rule::IslandCovers: return FindBrokenShapes(facts_, finding);
    default: return false;
  }
}

// Works on states in place, so the caller's position is filled with whatever follows from the
// assumption. Another round is made only if the last one decided an Unknown cell, so the loop
// ends.
bool StepFinder::TrialFails(States& states, Rule rule) {
  for (;;) {
    if (!propagator_.Propagate(states)) return true;
    // A plain trial ends with the propagator; only shape trials go on to the island shapes.
    if (rule == Rule::Trial) return false;
    if (!trial_land_.Build(puzzle_, states) || !trial_shapes_.Run(puzzle_, states, trial_land_)) return true;
    bool changed = false;
    for (const IslandShapes::Found& found : trial_shapes_.Findings()) {
      std::uint8_t& state = states[found.cell];
      if (state == kUnknown) {
        state = found.state;
        changed = true;
      } else if (state != found.state) {
        // Two findings can disagree within one round: if the first makes a cell land and a later
        // one wants water there, the assumption has failed.
        return true;
      }
    }
    if (!changed) return false;
  }
}

bool StepFinder::FindTrial(const States& states, Rule rule, Finding& finding) {
  States trial;
  for (const int cell : puzzle_.playing) {
    if (states[cell] != kUnknown) continue;
    for (const std::uint8_t assumed : {kLand, kWater}) {
      // Polled before each assumption, so a trial under way still runs to its end. Relaxed order
      // is enough for a flag that carries no other data.
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        cancelled_ = true;
        return false;
      }
      trial = states;
      trial[cell] = assumed;
      if (!TrialFails(trial, rule)) continue;
      Deduction& step = finding.step;
      // Clears the chain and sentences left by an earlier assumption that failed but could not be
      // retraced.
      step = Deduction{};
      step.cell = cell;
      step.state = assumed == kLand ? kWater : kLand;
      step.rule = rule;
      // TrialFails has filled in the copy, and the chain must start from the bare assumption.
      trial = states;
      trial[cell] = assumed;
      // A chain the named rules cannot retrace is not shown as a hint.
      if (!FollowChain(trial, cell, rule, step)) continue;
      finding.kind = Finding::Step;
      std::string text = Verdict(puzzle_, cell, step.state) + "if it were " + StateWord(assumed);
      for (const Deduction& link : step.chain)
        text += ", " + CellName(puzzle_, link.cell) + " would be " + StateWord(link.state) + " (" +
                std::string(RuleName(link.rule)) + ")";
      text += step.chain.empty() ? ", " : ", and then ";
      step.sentence = text + step.broken_sentence + ".";
      step.reasons.clear();
      for (const Deduction& link : step.chain) step.reasons.push_back(link.cell);
      return true;
    }
  }
  return false;
}

// Takes states by value because it plays the chain's steps on them. The facts are left pointing at
// this copy, so they must be Reset before they are read again.
bool StepFinder::FollowChain(States states, int assumed_cell, Rule rule, Deduction& deduction) {
  const int chain_level = LevelOf(ChainRuleOf(rule));
  std::vector<int> reached{assumed_cell};
  bool followed = false;
  for (;;) {
    facts_.Reset(states);
    facts_.FocusOn(reached);
    Finding next;
    // Looking for a break at all levels first lets a contradiction at a high level end the chain
    // before an easier step makes it longer.
    for (int level = LevelOf(kFirstRule); level <= chain_level && next.kind == Finding::Nothing; ++level)
      FindBrokenAtLevel(static_cast<Rule>(level), next);
    for (int level = LevelOf(kFirstRule); level <= chain_level && next.kind == Finding::Nothing; ++level)
      FindAtLevel(static_cast<Rule>(level), next);
    if (next.kind == Finding::Broken) {
      deduction.broken_sentence = next.step.broken_sentence;
      DropIdleLinks(next.step, deduction.chain);
      followed = true;
      break;
    }
    if (next.kind != Finding::Step) break;
    // This makes the cached facts stale, hence the Reset at the top of each round. The cell is
    // read here and below before the step is moved into the chain.
    states[next.step.cell] = next.step.state;
    reached.push_back(next.step.cell);
    deduction.chain.push_back(std::move(next.step));
  }
  facts_.ClearFocus();
  return followed;
}

}  // namespace vardeko::hints
