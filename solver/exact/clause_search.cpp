#include "solver/exact/clause_search.h"

#include <cadical.hpp>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "solver/exact/clause_encoding.h"
#include "solver/exact/full_check.h"
#include "solver/exact/propagator.h"

namespace vardeko::exact {

namespace {

// Adds, for every water region of the model that holds less than all the
// water, the clauses "if its land rim stays land, none of it is water": the
// rim would shut it off from the water outside, which the fixed amount of
// water needs. variables is the highest variable in use, and grows.
// Returns how many regions were cut.
int AddWaterCuts(const ExactPuzzle& p, const std::vector<int>& land_variable, const States& model,
                 CaDiCaL::Solver& solver, int& variables) {
  const int steps[4] = {-p.stride, p.stride, -1, 1};
  std::vector<int> region_of(p.Size(), -1);
  std::vector<int> rim_stamp(p.Size(), -1);
  std::vector<int> region;
  std::vector<int> rim;
  int cut = 0;
  for (const int seed : p.playing) {
    if (model[seed] != kWater || region_of[seed] >= 0) continue;
    region.assign(1, seed);
    rim.clear();
    region_of[seed] = seed;
    for (std::size_t i = 0; i < region.size(); ++i) {
      for (const int step : steps) {
        const int next = region[i] + step;
        if (model[next] == kWater && region_of[next] < 0) {
          region_of[next] = seed;
          region.push_back(next);
        } else if (model[next] == kLand && rim_stamp[next] != seed) {
          rim_stamp[next] = seed;
          rim.push_back(next);
        }
      }
    }
    if (static_cast<int>(region.size()) >= p.water_total) continue;
    ++cut;
    if (region.size() == 1) {
      solver.add(land_variable[region[0]]);
      for (const int edge : rim) solver.add(-land_variable[edge]);
      solver.add(0);
      continue;
    }
    // One new variable "the rim is closed" keeps this to one long clause
    // and short ones, which the solver propagates much faster.
    const int closed = ++variables;
    solver.add(closed);
    for (const int edge : rim) solver.add(-land_variable[edge]);
    solver.add(0);
    for (const int cell : region) {
      solver.add(-closed);
      solver.add(land_variable[cell]);
      solver.add(0);
    }
  }
  return cut;
}


// Implications from the main search's first trials, as clauses: what
// they say is cheap for the trials to find and costly for the solver, and
// they hold in every solution. Each fact is stored twice (with its
// reverse), so only the copy under the lower cell is taken; past a bound
// the rest are left out, to keep huge boards' solvers small.
void AddImplications(const ExactPuzzle& p, const std::vector<int>& land_variable, const States& start,
                     const Implications& implications, CaDiCaL::Solver& solver) {
  constexpr int kMaxClauses = 250'000;
  const auto literal = [&](int cell, std::uint8_t value) {
    return value == kLand ? land_variable[cell] : -land_variable[cell];
  };
  int added = 0;
  for (const int cell : p.playing) {
    for (const std::uint8_t value : {kLand, kWater}) {
      if (start[cell] != kUnknown && start[cell] != value) continue;  // never applies
      for (const Assignment& implied : implications.Of(cell, value)) {
        if (implied.cell < cell || start[implied.cell] == implied.state) continue;
        if (added++ == kMaxClauses) return;
        solver.add(-literal(cell, value));
        solver.add(literal(implied.cell, implied.state));
        solver.add(0);
      }
    }
  }
}

}  // namespace

class ClauseSearch::StopPoll : public CaDiCaL::Terminator {
 public:
  explicit StopPoll(const std::function<bool()>& stop) : stop_(stop) {}
  bool terminate() override {
    // A run ahead with no limit set runs to its end.
    return stop_() || (paced_ && paced_->Abandoned()) ||
           (ahead_ && ahead_limit_ && *ahead_limit_ && (*ahead_limit_)(*ahead_));
  }
  // Before the paced thread starts.
  void Watch(const PacedThread* paced) { paced_ = paced; }
  // While the search runs ahead: its ticks so far and where to stop.
  void WatchAhead(const std::int64_t* ticks, const std::function<bool(std::int64_t)>* limit) {
    ahead_ = ticks;
    ahead_limit_ = limit;
  }

 private:
  const std::function<bool()>& stop_;
  const PacedThread* paced_ = nullptr;
  const std::int64_t* ahead_ = nullptr;
  const std::function<bool(std::int64_t)>* ahead_limit_ = nullptr;
};

// Every learnt clause is a tick of a search running ahead.
class ClauseSearch::TickCount : public CaDiCaL::Learner {
 public:
  bool learning(int) override {
    ++ticks;
    return false;
  }
  void learn(int) override {}

  std::int64_t ticks = 0;
};

// Every learnt clause is a tick of the paced thread.
class ClauseSearch::Pacer : public CaDiCaL::Learner {
 public:
  explicit Pacer(PacedThread& paced) : paced_(paced) {}
  bool learning(int) override {
    paced_.Tick();
    return false;
  }
  void learn(int) override {}

 private:
  PacedThread& paced_;
};

ClauseSearch::ClauseSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop, ClauseTuning tuning,
                           std::shared_ptr<const Implications> implications)
    : puzzle_(puzzle),
      start_(std::move(start)),
      stop_(std::move(stop)),
      tuning_(tuning),
      implications_(std::move(implications)) {}

ClauseSearch::~ClauseSearch() {
  if (paced_) paced_->Finish();
}

std::optional<ClauseSearch::Outcome> ClauseSearch::Prepare() {
  const ExactPuzzle& p = puzzle_;
  Propagator propagator(p);
  if (!propagator.Propagate(start_)) return Outcome::None;

  poll_ = std::make_unique<StopPoll>(stop_);
  solver_ = std::make_unique<CaDiCaL::Solver>();
  CaDiCaL::Solver& solver = *solver_;
  if (tuning_.unsat_configuration) solver.configure("unsat");
  solver.set("quiet", 1);
  if (tuning_.no_chrono) solver.set("chrono", 0);
  if (tuning_.stable_only) solver.set("stabilizeonly", 1);
  if (tuning_.seed != 0) solver.set("seed", tuning_.seed);
  encoding_ = EncodeRules(p, start_, solver, tuning_.max_variables, tuning_.encoding);
  if (!encoding_) return Outcome::TooLarge;
  if (implications_) AddImplications(p, encoding_->land, start_, *implications_, solver);
  solver.connect_terminator(poll_.get());
  variables_ = encoding_->variables;
  model_ = p.initial;
  return std::nullopt;
}

ClauseSearch::Outcome ClauseSearch::Run() {
  for (;;)
    if (const std::optional<Outcome> outcome = Continue(-1)) return *outcome;
}

std::optional<ClauseSearch::Outcome> ClauseSearch::Continue(int conflicts) {
  if (outcome_) return outcome_;
  if (!solver_) {
    outcome_ = Prepare();
    if (outcome_) return outcome_;
    // Once only: a search that goes on without a thread stays without one.
    if (conflicts >= 0) StartPaced();
  }
  if (paced_) {
    if (!paced_->Slice(conflicts >= 0 ? conflicts : std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return outcome_ = paced_outcome_;
  }
  // Run in one call.
  if (conflicts < 0) return outcome_ = Solve(-1).value_or(Outcome::Stopped);
  // No thread to be had: the first slice runs on as the paced thread
  // would through all of them, and the slices after it give out what it
  // found when the paced thread would have found it.
  if (!ahead_outcome_) RunAhead();
  granted_ += conflicts;
  if (ahead_ticks_ >= granted_) return std::nullopt;
  return outcome_ = ahead_outcome_;
}

void ClauseSearch::RunAhead() {
  TickCount counter;
  solver_->connect_learner(&counter);
  poll_->WatchAhead(&counter.ticks, &ahead_limit_);
  ahead_outcome_ = Solve(-1).value_or(Outcome::Stopped);
  poll_->WatchAhead(nullptr, nullptr);
  solver_->disconnect_learner();
  ahead_ticks_ = counter.ticks;
}

void ClauseSearch::StartPaced() {
  auto paced = std::make_unique<PacedThread>();
  auto pacer = std::make_unique<Pacer>(*paced);
  poll_->Watch(paced.get());
  try {
    paced->Start([this] {
      const std::optional<Outcome> outcome = Solve(-1);
      paced_outcome_ = outcome ? *outcome : Outcome::Stopped;
    });
  } catch (const std::system_error&) {
    poll_->Watch(nullptr);
    return;  // the budget then works as a conflict limit
  }
  solver_->connect_learner(pacer.get());
  pacer_ = std::move(pacer);
  paced_ = std::move(paced);
}

std::optional<ClauseSearch::Outcome> ClauseSearch::Solve(int conflicts) {
  const ExactPuzzle& p = puzzle_;
  CaDiCaL::Solver& solver = *solver_;
  const std::vector<int>& land = encoding_->land;
  for (;;) {
    if (stop_()) return Outcome::Stopped;
    if (conflicts >= 0) solver.limit("conflicts", conflicts);
    const int result = solver.solve();
    if (result == 20) break;  // no more solutions
    if (result != 10) {
      if (stop_() || conflicts < 0) return Outcome::Stopped;
      return std::nullopt;  // the budget ran out
    }
    for (const int cell : p.playing) model_[cell] = solver.val(land[cell]) > 0 ? kLand : kWater;
    if (AddWaterCuts(p, land, model_, solver, variables_) > 0) continue;
    // Everything but the water is encoded, so this only guards against a
    // fault in the encoding: never report what the checker rejects.
    if (!IsSolution(p, model_)) return Outcome::Stopped;
    solutions_.push_back(model_);
    if (solutions_.size() == 2) break;
    for (const int cell : p.playing) solver.add(model_[cell] == kLand ? -land[cell] : land[cell]);
    solver.add(0);
  }
  return Finish();
}

ClauseSearch::Outcome ClauseSearch::Finish() const {
  switch (solutions_.size()) {
    case 0: return Outcome::None;
    case 1: return Outcome::One;
    default: return Outcome::Several;
  }
}

}  // namespace vardeko::exact
