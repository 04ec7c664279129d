#include "solver/hints/trial_search.h"

#include <algorithm>
#include <thread>

#include "solver/hints/cell_names.h"
#include "solver/hints/ladder.h"
#include "solver/thread_launch.h"

namespace vardeko::hints {

using namespace exact;

namespace {

// The last level a trial's chain may use.
Rule ChainRuleOf(Rule trial) { return trial == Rule::Trial ? Rule::LandCount : kLastPlainRule; }

// Chains still going after this many links are checked by the quick
// propagation before they are followed further: most assumptions break
// nothing, and the propagation says so at the cost of about one link.
// Checking before the first link halved the slowest hint (a position no
// trial decides) against checking after two.
constexpr std::size_t kProbeAfterLinks = 0;

// Chains longer than this keep the links their rules' cells show they
// need: trying to drop each of the others costs a retrace of the chain.
constexpr std::size_t kLongestChainToRetrace = 40;

// A chain this long after trimming may have a shorter rival that breaks
// a round or two later and trims to less; so many more rounds look for it.
constexpr std::size_t kChainWorthMoreRounds = 4;
constexpr std::size_t kMoreRounds = 3;

// Fewer assumptions than this a thread are not worth starting it for.
// Those of the island-shape trials list every island's shapes, which takes
// milliseconds on a board of 20 x 20: a thread pays off for a few.
constexpr std::size_t kRunsPerThread = 32;
constexpr std::size_t kShapeRunsPerThread = 4;
// Every assumption is first checked for what it breaks at once, then
// probed by the quick propagation. For the island-shape trials both list
// every island's shapes, and where no trial decides a cell the probe
// clears nearly every assumption, so the probe goes first there: what the
// checks break at once, the propagation breaks too, as it does for the
// first link of every chain.
bool ProbesFirst(Rule rule) { return rule == Rule::ShapeTrial; }

std::size_t RunsPerThread(Rule rule) { return rule == Rule::ShapeTrial ? kShapeRunsPerThread : kRunsPerThread; }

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
  for (std::size_t k = 0; k < chain.size(); ++k) {
    if (!kept[k]) continue;
    if (next != k) chain[next] = std::move(chain[k]);  // a move onto itself would empty it
    ++next;
  }
  chain.resize(next);
}

// The first break any level from first_level up to chain_level sees.
Finding FirstBreak(PositionFacts& facts, int chain_level, int first_level = LevelOf(kFirstRule)) {
  Finding found;
  for (int level = first_level; level <= chain_level && found.kind == Finding::Nothing; ++level)
    FindBrokenAtLevel(facts, static_cast<Rule>(level), found);
  return found;
}

std::size_t CellsInvolved(const Deduction& step) {
  std::vector<int> cells = step.reasons;
  for (const Deduction& link : step.chain) {
    cells.push_back(link.cell);
    cells.insert(cells.end(), link.reasons.begin(), link.reasons.end());
  }
  std::sort(cells.begin(), cells.end());
  return static_cast<std::size_t>(std::unique(cells.begin(), cells.end()) - cells.begin());
}

}  // namespace

struct TrialSearch::Tools {
  explicit Tools(const ExactPuzzle& puzzle) : puzzle(puzzle), facts(puzzle), propagator(puzzle) {}

  // Whether the position fails under the rules a trial of this kind uses.
  bool Fails(States& states, Rule rule);
  // The position of the run: start with its assumption and its links.
  const States& PositionOf(const States& start, const Run& run);
  // Adds the run's next link, or notes what its position breaks (then the
  // chain keeps only the links the break needs) or that the rules stop.
  // Each link is the step nearest the cells the chain has reached, of
  // whichever rule, and anything broken ends the chain at once, which
  // keeps chains short.
  void FollowOneLink(const States& start, Run& run, Rule rule);
  // Drops every link the break can do without: a link goes when the
  // others, each re-derived by a rule of the chain's levels from the
  // assumption, still end
  // in a break. Catches what the rules' own cells cannot tell, such as a
  // link the water's or the islands' reach never needed.
  void DropUnneededLinks(const States& start, Rule rule, Deduction& step);
  // Whether these links, re-derived one by one from start, each by the
  // easiest rule that still decides it, end in a break (an earlier break ends them there); retraced then
  // holds the links as derived and what breaks.
  // The first `shared` links are those of the chain being trimmed, whose
  // retrace so far is kept in known: each link re-derived from the ones
  // before it, none of them breaking anything yet. Those are taken from
  // known, and known grows by the ones worked out here.
  bool Retrace(const States& start, const std::vector<Deduction>& links, Rule rule, Deduction& retraced,
               std::size_t shared, std::vector<Deduction>& known);
  // Marks the run Stuck when its assumption breaks nothing even under the
  // quick propagation: then no chain of the rules breaks anything.
  void Probe(const States& start, Run& run, Rule rule);
  // Notes what the run's assumption breaks before any link, by the checks
  // of the levels from first_level up.
  void BreakAtOnce(const States& start, Run& run, Rule rule, int first_level);

  const ExactPuzzle& puzzle;
  PositionFacts facts;
  Propagator propagator;
  LandComponents land;
  IslandShapes shapes;
  States position;
  States scratch;
  States retraced_states;
};

bool TrialSearch::Tools::Fails(States& states, Rule rule) {
  for (;;) {
    if (!propagator.Propagate(states)) return true;
    if (rule == Rule::Trial) return false;
    if (!land.Build(puzzle, states) || !shapes.Run(puzzle, states, land)) return true;
    bool changed = false;
    for (const IslandShapes::Found& found : shapes.Findings()) {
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

const States& TrialSearch::Tools::PositionOf(const States& start, const Run& run) {
  position = start;
  position[run.cell] = run.assumed;
  for (const Deduction& link : run.step.chain) position[link.cell] = link.state;
  return position;
}

void TrialSearch::Tools::FollowOneLink(const States& start, Run& run, Rule rule) {
  const int chain_level = LevelOf(ChainRuleOf(rule));
  facts.Reset(PositionOf(start, run));
  facts.FocusOn(run.reached);
  Finding next = FirstBreak(facts, chain_level);
  if (next.kind == Finding::Nothing) {
    Finding candidate;
    for (int level = LevelOf(kFirstRule); level <= chain_level; ++level) {
      candidate = Finding{};
      if (!FindAtLevel(facts, static_cast<Rule>(level), candidate)) continue;
      if (candidate.kind == Finding::Broken) {
        next = std::move(candidate);
        break;
      }
      if (next.kind == Finding::Nothing || facts.Before(candidate.step.cell, next.step.cell))
        next = std::move(candidate);
    }
  }
  facts.ClearFocus();
  if (next.kind == Finding::Broken) {
    run.step.broken_sentence = next.step.broken_sentence;
    run.step.reasons = next.step.reasons;
    DropIdleLinks(next.step, run.step.chain);
    run.progress = Run::Broken;
    return;
  }
  if (next.kind != Finding::Step) {
    run.progress = Run::Stuck;
    return;
  }
  run.reached.push_back(next.step.cell);
  run.step.chain.push_back(std::move(next.step));
}

bool TrialSearch::Tools::Retrace(const States& start, const std::vector<Deduction>& links, Rule rule,
                                 Deduction& retraced, std::size_t shared, std::vector<Deduction>& known) {
  const int chain_level = LevelOf(ChainRuleOf(rule));
  States& states = retraced_states;
  states = start;
  retraced.chain.clear();
  std::size_t k = std::min(known.size(), shared);
  for (std::size_t j = 0; j < k; ++j) {
    states[links[j].cell] = links[j].state;
    retraced.chain.push_back(known[j]);
  }
  for (;; ++k) {
    facts.Reset(states);
    if (k < links.size()) facts.FocusOn({links[k].cell});
    else facts.ClearFocus();
    Finding found = FirstBreak(facts, chain_level);
    if (found.kind == Finding::Broken) {
      retraced.broken_sentence = found.step.broken_sentence;
      retraced.reasons = found.step.reasons;
      return true;
    }
    if (k == links.size()) return false;
    // Aimed at the link's cell, a rule names that cell first if it
    // decides it. Without the dropped link another rule than the link's
    // own may be the one that still does: the easiest of them says why.
    bool derived = false;
    for (int level = LevelOf(kFirstRule); level <= chain_level && !derived; ++level) {
      found = Finding{};
      derived = FindAtLevel(facts, static_cast<Rule>(level), found) && found.kind == Finding::Step &&
                found.step.cell == links[k].cell && found.step.state == links[k].state;
    }
    if (!derived) return false;
    states[links[k].cell] = links[k].state;
    if (k < shared && k == known.size()) known.push_back(found.step);
    retraced.chain.push_back(std::move(found.step));
  }
}

void TrialSearch::Tools::DropUnneededLinks(const States& start, Rule rule, Deduction& step) {
  if (step.chain.size() > kLongestChainToRetrace) return;
  Deduction shorter;
  // The chain's first links retraced, shared by every retrace that leaves
  // out a later link: the links are tried from the last, so this spares
  // most of each retrace.
  std::vector<Deduction> known;
  for (std::size_t k = step.chain.size(); k-- > 0;) {
    std::vector<Deduction> without = step.chain;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
    if (!Retrace(start, without, rule, shorter, k, known)) continue;
    step.chain = std::move(shorter.chain);
    step.broken_sentence = std::move(shorter.broken_sentence);
    step.reasons = std::move(shorter.reasons);
    k = std::min(k, step.chain.size());
    if (known.size() > k) known.resize(k);
  }
  facts.ClearFocus();
}

TrialSearch::TrialSearch(const ExactPuzzle& puzzle) : puzzle_(puzzle) {}

TrialSearch::~TrialSearch() = default;

bool TrialSearch::CancelAsked() {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) cancelled_.store(true, std::memory_order_relaxed);
  return Cancelled();
}

template <typename Job>
void TrialSearch::ForEach(std::size_t count, std::size_t per_thread, const Job& job) {
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(threads_), count / per_thread));
  while (tools_.size() < threads) tools_.push_back(std::make_unique<Tools>(puzzle_));
  std::atomic<std::size_t> next{0};
  const auto work = [&](Tools& tools) {
    for (std::size_t k; !CancelAsked() && (k = next.fetch_add(1)) < count;) job(tools, k);
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    std::thread helper;
    Tools& tools = *tools_[t];
    if (!StartThread(helper, [&work, &tools] { work(tools); })) break;  // the others take the rest
    helpers.push_back(std::move(helper));
  }
  work(*tools_[0]);
  for (std::thread& helper : helpers) helper.join();
}

void TrialSearch::Tools::BreakAtOnce(const States& start, Run& run, Rule rule, int first_level) {
  facts.Reset(PositionOf(start, run));
  const Finding found = FirstBreak(facts, LevelOf(ChainRuleOf(rule)), first_level);
  if (found.kind != Finding::Broken) return;
  run.step.broken_sentence = found.step.broken_sentence;
  run.step.reasons = found.step.reasons;
  run.progress = Run::Broken;
  run.cells = CellsInvolved(run.step);
}

void TrialSearch::Tools::Probe(const States& start, Run& run, Rule rule) {
  scratch = PositionOf(start, run);
  if (!Fails(scratch, rule)) run.progress = Run::Stuck;
}

void TrialSearch::Advance(Tools& tools, const States& start, Rule rule, Run& run, std::size_t round) {
  if (round == kProbeAfterLinks && !ProbesFirst(rule)) {
    tools.Probe(start, run, rule);
    if (run.progress == Run::Stuck) return;
  }
  tools.FollowOneLink(start, run, rule);
  if (run.progress != Run::Broken) return;
  States assumed = start;
  assumed[run.cell] = run.assumed;
  tools.DropUnneededLinks(assumed, rule, run.step);
  run.cells = CellsInvolved(run.step);
}

void TrialSearch::SetSolution(const States* solution) {
  solution_ = solution;
  no_trial_step_.clear();  // found with other assumptions skipped
}

int TrialSearch::FirstCheckedLevel(const States& states, Rule rule) const {
  if (rule == Rule::ShapeTrial && states == no_trial_step_) return LevelOf(ChainRuleOf(Rule::Trial)) + 1;
  return LevelOf(kFirstRule);
}

bool TrialSearch::Find(const States& states, Rule rule, Finding& finding) {
  const bool found = FindStep(states, rule, finding);
  if (rule == Rule::Trial && !found && !Cancelled()) no_trial_step_ = states;
  return found;
}

bool TrialSearch::FindStep(const States& states, Rule rule, Finding& finding) {
  cancelled_.store(false, std::memory_order_relaxed);
  std::vector<Run> runs;
  for (const int cell : puzzle_.playing) {
    if (states[cell] != kUnknown) continue;
    for (const std::uint8_t assumed : {kLand, kWater}) {
      if (solution_ && (*solution_)[cell] == assumed) continue;
      Run& run = runs.emplace_back();
      run.cell = cell;
      run.assumed = assumed;
      run.reached = {cell};
    }
  }
  // A chain the named rules cannot retrace is not shown as a hint.
  const Run* best = nullptr;
  std::vector<Run*> going;
  // Many trials break a rule at once. Those are looked for first, on
  // their own, which spares every other assumption its first link.
  if (ProbesFirst(rule)) {
    ForEach(runs.size(), RunsPerThread(rule), [&](Tools& tools, std::size_t k) { tools.Probe(states, runs[k], rule); });
    if (Cancelled()) return false;
  }
  const int first_level = FirstCheckedLevel(states, rule);
  ForEach(runs.size(), RunsPerThread(rule), [&](Tools& tools, std::size_t k) {
    if (runs[k].progress == Run::Going) tools.BreakAtOnce(states, runs[k], rule, first_level);
  });
  if (Cancelled()) return false;
  for (const Run& run : runs)
    if (run.progress == Run::Broken && (!best || run.cells < best->cells)) best = &run;
  std::size_t extra_rounds = 0;
  for (std::size_t round = 0; !best || (best->step.chain.size() > kChainWorthMoreRounds && extra_rounds++ < kMoreRounds);
       ++round) {
    going.clear();
    for (Run& run : runs)
      if (run.progress == Run::Going) going.push_back(&run);
    if (going.empty()) break;
    ForEach(going.size(), RunsPerThread(rule),
            [&](Tools& tools, std::size_t k) { Advance(tools, states, rule, *going[k], round); });
    if (Cancelled()) return false;
    for (const Run* run : going) {
      if (run->progress != Run::Broken) continue;
      if (best && (best->step.chain.size() < run->step.chain.size() ||
                   (best->step.chain.size() == run->step.chain.size() && best->cells <= run->cells)))
        continue;
      best = run;
    }
  }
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
  step.broken_cells = std::move(step.reasons);
  step.reasons.clear();
  for (const Deduction& link : step.chain) step.reasons.push_back(link.cell);
  return true;
}

}  // namespace vardeko::hints
