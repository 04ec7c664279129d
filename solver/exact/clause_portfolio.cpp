#include "solver/exact/clause_portfolio.h"

#include <algorithm>

#include "solver/exact/cube_search.h"
#include "solver/exact/water_first_search.h"
#include "solver/thread_launch.h"

namespace vardeko::exact {

namespace {

using Outcome = ClauseSearch::Outcome;

// The first round's budget and its growth: small enough that an easy
// board is settled in the first rounds, growing so that a hard one needs
// few rounds, and slowly enough that a search which must finish a round
// while a later one has already answered costs little.
constexpr int kFirstBudget = 1000;
constexpr double kGrowth = 1.2;
constexpr int kMaxBudget = 1 << 28;

// Searches after the first keep their solvers small: a board that needs a
// bigger one is left to the first.
constexpr int kExtraMaxVariables = 100'000;

// The water-first search's nodes per conflict of a round's budget: about
// the same time as the clause searches' conflicts.
constexpr int kWaterFirstNodesPerConflict = 8;

constexpr int kFewClues = 8;

// Seeded copies of the finding tunings on boards of few clues: with the
// others, as many searches as this machine's fifteen threads can run
// beside the main search and the pair test. The list does not depend on
// the threads at hand, so that neither does the pair shown.
constexpr int kSeededCopies = 7;

bool FewClues(const ExactPuzzle& puzzle) {
  int clues = 0;
  for (const int cell : puzzle.playing) clues += puzzle.clue[cell] > 0 ? 1 : 0;
  return clues <= kFewClues;
}

}  // namespace

std::vector<ClauseTuning> ClausePortfolio::TuningsFor(const ExactPuzzle& puzzle) {
  std::vector<ClauseTuning> list;
  if (FewClues(puzzle)) {
    // The first four find solutions fast, the first staying in the
    // solver's stable mode: it finds the tight island shapes of boards of
    // much water soonest, and a pair found first in the order waits for
    // no other search to finish its round. The last, in the solver's
    // "unsat" configuration and without chronological backtracking,
    // proves none fastest.
    list.resize(5);
    list[0].encoding.count_board = true;
    list[0].no_chrono = true;
    list[0].stable_only = true;
    list[1].encoding.count_board = true;
    list[1].unsat_configuration = true;
    list[3].unsat_configuration = true;
    list[4].encoding.count_board = true;
    list[4].unsat_configuration = true;
    list[4].no_chrono = true;
    // Finding these shapes is a lottery: on one board the first tuning
    // took 25 s with one seed and over 240 s with three others. So copies
    // of the first two with seeds of their own join, before the proof
    // tuning, which stays last.
    for (int copy = 0; copy < kSeededCopies; ++copy) {
      ClauseTuning seeded = list[copy % 2];
      seeded.seed = copy + 1;
      list.insert(list.end() - 1, seeded);
    }
    // Blocks of the board, and the room the islands' shapes leave the
    // water, are what the solver must reason about here, so every search
    // counts by blocks and keeps to the perimeter budget.
    for (ClauseTuning& tuning : list) {
      tuning.encoding.counts_by_block = true;
      tuning.encoding.perimeter_budget = true;
    }
  } else {
    list.resize(3);
    list[1].no_chrono = true;
    list[2].unsat_configuration = true;
  }
  // The pinches pay everywhere: on boards of few big islands one island
  // often must lie ringed by the scarce water, and elsewhere they spare
  // the hard boards many cuts.
  for (ClauseTuning& tuning : list) tuning.encoding.pinches = true;
  for (std::size_t i = 1; i < list.size(); ++i) list[i].max_variables = kExtraMaxVariables;
  return list;
}

bool ClausePortfolio::WaterFirstFor(const ExactPuzzle& puzzle) {
  return FewClues(puzzle) && puzzle.land_total >= puzzle.water_total;
}

bool ClausePortfolio::CubesFor(const ExactPuzzle& puzzle) { return FewClues(puzzle); }

int ClausePortfolio::SearchesFor(const ExactPuzzle& puzzle) {
  return static_cast<int>(TuningsFor(puzzle).size()) + (WaterFirstFor(puzzle) ? 1 : 0);
}

ClausePortfolio::ClausePortfolio(const ExactPuzzle& puzzle, const States& start,
                                 std::shared_ptr<const Implications> implications, std::function<bool()> stop,
                                 int workers, int cube_threads)
    : stop_(std::move(stop)),
      workers_(std::max(1, workers)),
      puzzle_(puzzle),
      start_(start),
      implications_(implications),
      cube_threads_(std::max(0, cube_threads)) {
  const std::vector<ClauseTuning> tunings = TuningsFor(puzzle);
  const int count = static_cast<int>(tunings.size()) + (WaterFirstFor(puzzle) ? 1 : 0);
  members_ = std::vector<Member>(count);
  in_rounds_ = FewClues(puzzle);
  const auto stop_for = [this](int index) { return [this, index] { return Moot(index); }; };
  for (std::size_t i = 0; i < tunings.size(); ++i) {
    const int index = static_cast<int>(i);
    auto search = std::make_unique<ClauseSearch>(puzzle, start, stop_for(index), tunings[i], implications);
    // A search that must run ahead without a thread of its own stops
    // where its rounds would become moot, counted as the rounds count them.
    if (in_rounds_)
      search->LimitRunAhead([this, index, round = 0, round_end = std::int64_t{Budget(index, 0)}](
                                std::int64_t learnt) mutable {
        while (learnt >= round_end) round_end += Budget(index, ++round);
        return MootIn(index, round);
      });
    searches_.push_back(std::move(search));
  }
  if (WaterFirstFor(puzzle)) {
    water_first_index_ = static_cast<int>(searches_.size());
    searches_.push_back(
        std::make_unique<WaterFirstSearch>(puzzle, start, stop_for(water_first_index_), implications));
  }
}

std::int64_t ClausePortfolio::Key(int round, int index) const {
  return static_cast<std::int64_t>(round) * static_cast<std::int64_t>(members_.size()) + index;
}

bool ClausePortfolio::Moot(int index) const { return MootIn(index, members_[index].round.load(std::memory_order_relaxed)); }

bool ClausePortfolio::MootIn(int index, int round) const {
  if (stop_() || decisive_.load(std::memory_order_relaxed) >= 0) return true;
  return Key(round, index) > pending_.load(std::memory_order_relaxed);
}

int ClausePortfolio::Budget(int index, int round) const {
  if (!in_rounds_) return -1;
  double budget = kFirstBudget;
  for (int r = 0; r < round; ++r) budget = std::min<double>(budget * kGrowth, kMaxBudget / kWaterFirstNodesPerConflict);
  if (index == water_first_index_) return static_cast<int>(budget) * kWaterFirstNodesPerConflict;
  return static_cast<int>(budget);
}

int ClausePortfolio::PickLocked() const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(members_.size()); ++i) {
    const Member& m = members_[i];
    if (m.busy || m.finished || Key(m.round, i) > pending_) continue;
    if (best < 0 || Key(m.round, i) < Key(members_[best].round, best)) best = i;
  }
  return best;
}

void ClausePortfolio::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stop_() || decisive_ >= 0) break;
    const int index = PickLocked();
    if (index < 0) {
      bool any_busy = false;
      for (const Member& m : members_) any_busy = any_busy || m.busy;
      if (!any_busy) break;
      changed_.wait(lock);
      continue;
    }
    Member& member = members_[index];
    member.busy = true;
    const int round = member.round;
    lock.unlock();
    const std::optional<Outcome> outcome = searches_[index]->Continue(Budget(index, round));
    lock.lock();
    member.busy = false;
    if (!outcome) {
      member.round = round + 1;
    } else {
      member.finished = true;
      member.outcome = *outcome;
      const bool several = *outcome == Outcome::Several;
      if (*outcome == Outcome::None || *outcome == Outcome::One || (several && !in_rounds_ && index == 0)) {
        if (decisive_ < 0) decisive_ = index;
      } else if (several && in_rounds_ && Key(round, index) < pending_) {
        pending_ = Key(round, index);
        pending_index_ = index;
      }
    }
    changed_.notify_all();
  }
  changed_.notify_all();
}

void ClausePortfolio::RunCubes() {
  // The proof-of-none tuning: the last.
  const ClauseTuning tuning = TuningsFor(puzzle_).back();
  CubeSearch cubes(puzzle_, start_, implications_, [this] {
    return stop_() || searches_done_.load(std::memory_order_relaxed) || decisive_.load(std::memory_order_relaxed) >= 0 ||
           pending_.load(std::memory_order_relaxed) != std::numeric_limits<std::int64_t>::max();
  }, tuning, cube_threads_);
  const Outcome outcome = cubes.Run();
  if (outcome != Outcome::None && outcome != Outcome::One) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (decisive_ >= 0) return;
  cube_outcome_ = outcome;
  cube_solutions_ = cubes.Solutions();
  decisive_ = kCubes;
  changed_.notify_all();
}

ClauseSearch::Outcome ClausePortfolio::Run() {
  const int count = static_cast<int>(searches_.size());
  // Without a thread for them, the cubes do not run: the searches answer alone.
  TaskThread cubes;
  if (cube_threads_ > 0) cubes.Start([this] { RunCubes(); });
  std::vector<TaskThread> beside(static_cast<std::size_t>(std::max(0, std::min(workers_, count) - 1)));
  for (TaskThread& other : beside)
    if (!other.Start([this] { Work(); })) break;  // fewer threads: the members take turns on those there are
  Work();
  for (TaskThread& other : beside)
    if (other.Started()) other.Get();
  searches_done_ = true;
  if (cubes.Started()) cubes.Get();

  if (decisive_ == kCubes) {
    solutions_ = cube_solutions_;
    return cube_outcome_;
  }
  const int winner = decisive_ >= 0 ? decisive_.load() : stop_() ? -1 : pending_index_;
  if (winner >= 0) {
    solutions_ = searches_[winner]->Solutions();
    won_by_water_first_ = winner == water_first_index_;
    return members_[winner].outcome;
  }
  if (stop_()) return Outcome::Stopped;
  // Every search declined or met a fault; when all declined, the main
  // search goes on alone.
  bool all_too_large = true;
  for (const Member& m : members_) all_too_large = all_too_large && m.outcome == Outcome::TooLarge;
  return all_too_large ? Outcome::TooLarge : Outcome::Stopped;
}

}  // namespace vardeko::exact
