#include "solver/exact/clause_portfolio.h"

#include <algorithm>
#include <future>
#include <system_error>

#include "solver/exact/water_first_search.h"

namespace vardeko::exact {

namespace {

using Outcome = ClauseSearch::Outcome;

bool IsAnswer(const std::optional<Outcome>& outcome) {
  return outcome && (*outcome == Outcome::None || *outcome == Outcome::One || *outcome == Outcome::Several);
}

// The first round's budget and its growth: small enough that an easy
// board is settled in the first rounds, growing so that a hard one needs
// few rounds, and slowly enough that a search which must finish a round
// while a later one has already answered costs little.
constexpr int kFirstBudget = 1000;
constexpr double kGrowth = 1.5;
constexpr int kMaxBudget = 1 << 28;

// Searches after the first, which only pay on small hard boards, keep
// their solvers small.
constexpr int kExtraMaxVariables = 100'000;

// The water-first search's nodes per conflict of a round's budget: about
// the same time as the clause searches' conflicts.
constexpr int kWaterFirstNodesPerConflict = 8;

constexpr int kFewClues = 8;

int ClueCount(const ExactPuzzle& puzzle) {
  int clues = 0;
  for (const int cell : puzzle.playing) clues += puzzle.clue[cell] > 0 ? 1 : 0;
  return clues;
}

}  // namespace

std::vector<ClauseTuning> ClausePortfolio::TuningsFor(const ExactPuzzle& puzzle) {
  std::vector<ClauseTuning> list(ClueCount(puzzle) <= kFewClues ? 4 : 1);
  if (list.size() == 1) return list;
  list[1].encoding.count_board = true;
  list[1].unsat_configuration = true;
  list[2].encoding.count_board = true;
  list[2].no_chrono = true;
  list[3].unsat_configuration = true;
  for (std::size_t i = 1; i < list.size(); ++i) list[i].max_variables = kExtraMaxVariables;
  return list;
}

bool ClausePortfolio::WaterFirstFor(const ExactPuzzle& puzzle) {
  return ClueCount(puzzle) <= kFewClues && puzzle.land_total >= puzzle.water_total;
}

int ClausePortfolio::SearchesFor(const ExactPuzzle& puzzle) {
  return static_cast<int>(TuningsFor(puzzle).size()) + (WaterFirstFor(puzzle) ? 1 : 0);
}

ClausePortfolio::ClausePortfolio(const ExactPuzzle& puzzle, const States& start,
                                 std::shared_ptr<const Implications> implications, std::function<bool()> stop,
                                 int workers)
    : stop_(std::move(stop)), workers_(std::max(1, workers)) {
  const std::vector<ClauseTuning> tunings = TuningsFor(puzzle);
  const auto stop_for = [this](int index) {
    return [this, index] { return stop_() || lowest_answer_.load(std::memory_order_relaxed) < index; };
  };
  for (std::size_t i = 0; i < tunings.size(); ++i)
    searches_.push_back(std::make_unique<ClauseSearch>(puzzle, start, stop_for(static_cast<int>(i)), tunings[i],
                                                       implications));
  if (WaterFirstFor(puzzle)) {
    water_first_index_ = static_cast<int>(searches_.size());
    searches_.push_back(
        std::make_unique<WaterFirstSearch>(puzzle, start, stop_for(water_first_index_), implications));
  }
  outcomes_.resize(searches_.size());
}

void ClausePortfolio::RunRound(int worker, int budget) {
  for (std::size_t i = static_cast<std::size_t>(worker); i < searches_.size(); i += workers_) {
    const int index = static_cast<int>(i);
    if (outcomes_[i] || lowest_answer_.load() < index) continue;
    const bool nodes = index == water_first_index_;
    outcomes_[i] = searches_[i]->Continue(nodes ? budget * kWaterFirstNodesPerConflict : budget);
    if (!IsAnswer(outcomes_[i])) continue;
    int lowest = lowest_answer_.load();
    while (index < lowest && !lowest_answer_.compare_exchange_weak(lowest, index)) {
    }
  }
}

ClauseSearch::Outcome ClausePortfolio::Run() {
  const int count = static_cast<int>(searches_.size());
  if (count == 1) {
    // Alone it needs no rounds, which would only break its runs.
    std::optional<Outcome> outcome;
    while (!outcome) outcome = searches_[0]->Continue(-1);
    solutions_ = searches_[0]->Solutions();
    return *outcome;
  }
  const int workers = std::min(workers_, count);
  double budget = kFirstBudget;
  for (;;) {
    lowest_answer_ = count;
    const int round_budget = static_cast<int>(std::min<double>(budget, kMaxBudget / kWaterFirstNodesPerConflict));
    std::vector<std::future<void>> beside;
    for (int worker = 1; worker < workers; ++worker) {
      try {
        beside.push_back(std::async(std::launch::async, [this, worker, round_budget] { RunRound(worker, round_budget); }));
      } catch (const std::system_error&) {
        RunRound(worker, round_budget);  // no thread to be had: here, in turn
      }
    }
    RunRound(0, round_budget);
    for (std::future<void>& other : beside) other.get();
    // A stop may have cut short a search that would have won this round.
    if (stop_()) return Outcome::Stopped;
    const int winner = lowest_answer_.load();
    if (winner < count) {
      solutions_ = searches_[winner]->Solutions();
      won_by_water_first_ = winner == water_first_index_;
      return *outcomes_[winner];
    }
    // A search that has an outcome here declined or met a fault; when all
    // have, the main search goes on alone.
    bool all_too_large = true;
    bool any_running = false;
    for (const std::optional<Outcome>& outcome : outcomes_) {
      any_running = any_running || !outcome;
      all_too_large = all_too_large && outcome && *outcome == Outcome::TooLarge;
    }
    if (!any_running) return all_too_large ? Outcome::TooLarge : Outcome::Stopped;
    budget *= kGrowth;
  }
}

}  // namespace vardeko::exact
