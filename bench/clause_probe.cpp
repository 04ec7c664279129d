// Times one clause search alone, on one thread, for each puzzle file given:
// the position after the deduction rules, then ClauseSearch with one of the
// portfolio's tunings. For comparing encodings and solver options.
//
//   bench_clause_probe [--tuning N] [--seed N] [--rounds] [--timeout SECONDS] FILE.vdk...
//
// --seed sets the solver's random seed; --rounds runs the search in the
// portfolio's rounds of growing budgets instead of in one call.
#include <cadical.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_command_line.h"
#include "io/puzzle_file.h"
#include "io/text_lines.h"
#include "solver/exact/clause_encoding.h"
#include "solver/exact/clause_portfolio.h"
#include "solver/exact/clause_search.h"
#include "solver/exact/exact_puzzle.h"
#include "solver/exact/propagator.h"

namespace {

using namespace vardeko;
using exact::ClauseSearch;

const char* OutcomeName(ClauseSearch::Outcome outcome) {
  switch (outcome) {
    case ClauseSearch::Outcome::None: return "none";
    case ClauseSearch::Outcome::One: return "unique";
    case ClauseSearch::Outcome::Several: return "several";
    case ClauseSearch::Outcome::TooLarge: return "too-large";
    default: return "stopped";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchCommandLine line(
      argc, argv,
      {"bench_clause_probe",
       "Times one clause search alone, on one thread, for each puzzle file, from the position\n"
       "the deduction rules leave.",
       "FILE.vdk..."},
      {{"--tuning", "N", "the portfolio's tuning, counted from 0 (0)"},
       {"--seed", "N", "the SAT solver's random seed (0)"},
       {"--rounds", nullptr, "run in the portfolio's rounds of growing budgets, not in one call"},
       {"--timeout", "SECONDS", "per puzzle (60)"}});
  const int tuning_index = static_cast<int>(line.Whole("--tuning", 0, 0, 1000));
  const int seed = static_cast<int>(line.Whole("--seed", 0, 0, 2'000'000'000));
  const bool rounds = line.Has("--rounds");
  const double timeout = line.Number("--timeout", 60, 0.001, 1e6);
  const std::vector<std::string>& files = line.Operands();
  for (const std::string& file : files) {
    PuzzleFileContents contents;
    try {
      TextLines lines;
      lines.LoadFromFile(file);
      PuzzleReadResult read = ReadPuzzleLines(lines);
      if (!read.contents) throw std::exception();
      contents = std::move(*read.contents);
    } catch (const std::exception&) {
      std::printf("%s: cannot read\n", file.c_str());
      continue;
    }
    const exact::ExactPuzzle puzzle = exact::MakeExactPuzzle(contents.Puzzle, contents.Rows, contents.Cols);
    exact::States start = puzzle.initial;
    exact::Propagator propagator(puzzle);
    const bool consistent = propagator.Propagate(start);
    const std::vector<exact::ClauseTuning> tunings = exact::ClausePortfolio::TuningsFor(puzzle);
    exact::ClauseTuning tuning = tunings[static_cast<std::size_t>(tuning_index) % tunings.size()];
    tuning.seed = seed;
    // The encoding's size, on a solver of its own.
    int variables = 0;
    bool water_complete = false;
    if (consistent) {
      CaDiCaL::Solver sizing;
      if (const auto encoding = exact::EncodeRules(puzzle, start, sizing, tuning.max_variables, tuning.encoding)) {
        variables = encoding->variables;
        water_complete = encoding->water_complete;
      }
    }
    int open = 0;
    int water = 0;
    for (const int cell : puzzle.playing) {
      open += start[cell] == exact::kUnknown ? 1 : 0;
      water += start[cell] == exact::kWater ? 1 : 0;
    }
    const auto began = std::chrono::steady_clock::now();
    const auto deadline = began + std::chrono::duration<double>(timeout);
    const char* answer = "none";
    if (consistent) {
      ClauseSearch search(puzzle, start, [deadline] { return std::chrono::steady_clock::now() > deadline; },
                          tuning);
      std::optional<ClauseSearch::Outcome> outcome;
      for (double budget = 1000; !outcome; budget *= 1.2) outcome = search.Continue(rounds ? static_cast<int>(budget) : -1);
      answer = OutcomeName(*outcome);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string name = file.substr(file.find_last_of('/') + 1);
    std::printf("%-28s %-9s %7.2f s  (%d unknown, %d of %d water known, %d variables%s)\n", name.c_str(), answer, seconds, open,
                water, puzzle.water_total, variables, water_complete ? ", water levels" : "");
    std::fflush(stdout);
  }
  return 0;
}
