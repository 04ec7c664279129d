#include "solver/hints/step_finder.h"

#include <algorithm>

#include "solver/hints/cell_names.h"
#include "solver/hints/finders.h"

namespace vardeko::hints {

using namespace exact;

namespace {

// The last level a trial's chain may use.
Rule ChainRuleOf(Rule trial) { return trial == Rule::Trial ? Rule::LandCount : kLastPlainRule; }

// Chains still going after this many links are checked by the quick
// propagation before they are followed further.
constexpr std::size_t kProbeAfterLinks = 2;

const char* StateWord(std::uint8_t state) { return state == kLand ? "land" : "water"; }

// Keeps the links the broken rule needs, the links those need, and so on
// back to the assumption. A link whose rule weighs the whole board needs
// every link before it.
void DropIdleLinks(const Deduction& broken, std::vector<Deduction>& chain) {
  std::vector<int> needed;
  bool all = !broken.local;
  if (!all) needed = broken.support;
  std::vector<std::uint8_t> kept(chain.size(), 0);
  for (std::size_t k = chain.size(); k-- > 0;) {
    const Deduction& link = chain[k];
    if (!all && std::find(needed.begin(), needed.end(), link.cell) == needed.end()) continue;
    kept[k] = 1;
    if (!link.local) all = true;
    else needed.insert(needed.end(), link.support.begin(), link.support.end());
  }
  std::size_t next = 0;
  for (std::size_t k = 0; k < chain.size(); ++k)
    if (kept[k]) {
      if (next != k) chain[next] = std::move(chain[k]);  // a move onto itself would empty it
      ++next;
    }
  chain.resize(next);
}

}  // namespace

StepFinder::StepFinder(const ExactPuzzle& puzzle) : puzzle_(puzzle), facts_(puzzle), propagator_(puzzle) {}

Finding StepFinder::Find(const States& states, int max_level) {
  cancelled_ = false;
  Finding finding;
  for (int level = LevelOf(kFirstRule); level <= max_level && level <= kTopLevel; ++level) {
    const Rule rule = static_cast<Rule>(level);
    if (IsTrial(rule)) {
      if (FindTrial(states, rule, finding)) return finding;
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

bool StepFinder::TrialFails(States& states, Rule rule) {
  for (;;) {
    if (!propagator_.Propagate(states)) return true;
    if (rule == Rule::Trial) return false;
    if (!trial_land_.Build(puzzle_, states) || !trial_shapes_.Run(puzzle_, states, trial_land_)) return true;
    bool changed = false;
    for (const IslandShapes::Found& found : trial_shapes_.Findings()) {
      std::uint8_t& state = states[found.cell];
      if (state == kUnknown) {
        state = found.state;
        changed = true;
      } else if (state != found.state) {
        return true;
      }
    }
    if (!changed) return false;
  }
}

bool StepFinder::CancelAsked() {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) cancelled_ = true;
  return cancelled_;
}

bool StepFinder::FindTrial(const States& states, Rule rule, Finding& finding) {
  std::vector<TrialRun> runs;
  for (const int cell : puzzle_.playing) {
    if (states[cell] != kUnknown) continue;
    for (const std::uint8_t assumed : {kLand, kWater}) {
      TrialRun& run = runs.emplace_back();
      run.cell = cell;
      run.assumed = assumed;
      run.states = states;
      run.states[cell] = assumed;
      run.reached = {cell};
    }
  }
  // Every chain grows by one link a round, side by side, so the first
  // round in which some chain breaks a rule holds the shortest; none is
  // followed further than that. Most assumptions break nothing: once a
  // chain has run a few links without a break, the quick propagation
  // tells whether it ever will, and the rest are dropped. A chain the
  // named rules cannot retrace is not shown as a hint.
  States trial;
  const TrialRun* best = nullptr;
  std::size_t best_cells = 0;
  std::vector<int> involved;
  for (std::size_t round = 0; !best; ++round) {
    bool going = false;
    for (TrialRun& run : runs) {
      if (run.progress != TrialRun::Going) continue;
      if (CancelAsked()) return false;
      if (round == kProbeAfterLinks) {
        trial = run.states;
        if (!TrialFails(trial, rule)) {
          run.progress = TrialRun::Stuck;
          continue;
        }
      }
      FollowOneLink(run, rule);
      if (run.progress == TrialRun::Going) going = true;
      if (run.progress != TrialRun::Broken) continue;
      involved = run.step.reasons;
      for (const Deduction& link : run.step.chain) {
        involved.push_back(link.cell);
        involved.insert(involved.end(), link.reasons.begin(), link.reasons.end());
      }
      std::sort(involved.begin(), involved.end());
      const std::size_t cells =
          static_cast<std::size_t>(std::unique(involved.begin(), involved.end()) - involved.begin());
      if (best && (best->step.chain.size() < run.step.chain.size() ||
                   (best->step.chain.size() == run.step.chain.size() && best_cells <= cells)))
        continue;
      best = &run;
      best_cells = cells;
    }
    if (!going) break;
  }
  facts_.ClearFocus();
  if (!best) return false;

  finding.kind = Finding::Step;
  Deduction& step = finding.step;
  step = best->step;
  step.cell = best->cell;
  step.state = best->assumed == kLand ? kWater : kLand;
  step.rule = rule;
  std::string text = Verdict(puzzle_, step.cell, step.state) + "if it were " + StateWord(best->assumed) + ", ";
  for (Deduction& link : step.chain) {
    const std::string would = CellName(puzzle_, link.cell) + " would be " + StateWord(link.state);
    text += would + ", since " + link.supposed_why + "; ";
    link.sentence = Capitalized(would) + ": " + link.supposed_why + ".";
  }
  if (!step.chain.empty()) text += "and then ";
  step.sentence = text + step.broken_sentence + ".";
  step.reasons.clear();
  for (const Deduction& link : step.chain) step.reasons.push_back(link.cell);
  return true;
}

void StepFinder::FollowOneLink(TrialRun& run, Rule rule) {
  const int chain_level = LevelOf(ChainRuleOf(rule));
  facts_.Reset(run.states);
  facts_.FocusOn(run.reached);
  Finding next;
  for (int level = LevelOf(kFirstRule); level <= chain_level && next.kind == Finding::Nothing; ++level)
    FindBrokenAtLevel(static_cast<Rule>(level), next);
  for (int level = LevelOf(kFirstRule); level <= chain_level && next.kind == Finding::Nothing; ++level)
    FindAtLevel(static_cast<Rule>(level), next);
  if (next.kind == Finding::Broken) {
    run.step.broken_sentence = next.step.broken_sentence;
    run.step.reasons = next.step.reasons;  // the break's cells, until the step takes its own
    DropIdleLinks(next.step, run.step.chain);
    run.progress = TrialRun::Broken;
    return;
  }
  if (next.kind != Finding::Step) {
    run.progress = TrialRun::Stuck;
    return;
  }
  run.states[next.step.cell] = next.step.state;
  run.reached.push_back(next.step.cell);
  run.step.chain.push_back(std::move(next.step));
}

}  // namespace vardeko::hints
