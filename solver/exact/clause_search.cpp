#include "solver/exact/clause_search.h"

#include <cadical.hpp>

#include <utility>

#include "solver/exact/clause_encoding.h"
#include "solver/exact/full_check.h"
#include "solver/exact/propagator.h"

namespace vardeko::exact {

namespace {

class StopPoll : public CaDiCaL::Terminator {
 public:
  explicit StopPoll(const std::function<bool()>& stop) : stop_(stop) {}
  bool terminate() override { return stop_(); }

 private:
  const std::function<bool()>& stop_;
};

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

}  // namespace

ClauseSearch::ClauseSearch(const ExactPuzzle& puzzle, States start, std::function<bool()> stop)
    : puzzle_(puzzle), start_(std::move(start)), stop_(std::move(stop)) {}

ClauseSearch::Outcome ClauseSearch::Run() {
  const ExactPuzzle& p = puzzle_;
  States start = start_;
  Propagator propagator(p);
  if (!propagator.Propagate(start)) return Outcome::None;

  StopPoll poll(stop_);  // outlives the solver that holds it
  CaDiCaL::Solver solver;
  solver.set("quiet", 1);
  const std::optional<ClauseEncoding> encoding = EncodeRules(p, start, solver, kMaxVariables, water_);
  if (!encoding) return Outcome::TooLarge;
  solver.connect_terminator(&poll);

  States model = p.initial;
  int variables = encoding->variables;
  for (;;) {
    if (stop_()) return Outcome::Stopped;
    const int result = solver.solve();
    if (result == 20) break;                    // no more solutions
    if (result != 10) return Outcome::Stopped;  // interrupted
    for (const int cell : p.playing) model[cell] = solver.val(encoding->land[cell]) > 0 ? kLand : kWater;
    if (AddWaterCuts(p, encoding->land, model, solver, variables) > 0) continue;
    // Everything but the water is encoded, so this only guards against a
    // fault in the encoding: never report what the checker rejects.
    if (!IsSolution(p, model)) return Outcome::Stopped;
    solutions_.push_back(model);
    if (solutions_.size() == 2) break;
    for (const int cell : p.playing) solver.add(model[cell] == kLand ? -encoding->land[cell] : encoding->land[cell]);
    solver.add(0);
  }
  switch (solutions_.size()) {
    case 0: return Outcome::None;
    case 1: return Outcome::One;
    default: return Outcome::Several;
  }
}

}  // namespace vardeko::exact
