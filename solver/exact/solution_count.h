#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "model/cell_grid.h"

namespace vardeko {

// How long a solution count may run. A zero time limit means no limit; the
// cancel flag, when given, is polled often so another thread can stop the
// search (the window's Cancel button). threads caps the threads the search
// may use, 0 meaning the CPUs the process may use (UsableCpus); when the
// clause searches join, they take all but one of them, at most six on
// boards of few clues and three elsewhere (or a second one, when threads
// is 1), and one more for the test that picks whose pair of solutions is
// shown; on boards of few clues, four or more left over search cubes of
// the position (see CubeSearch). The answer is the same for any of these.
struct SearchLimits {
  std::chrono::milliseconds time_limit{0};
  const std::atomic<bool>* cancel = nullptr;
  int threads = 0;
  // When the clause search joins the main search on a thread of its own.
  // Nearly every puzzle is settled well before the default, and so never
  // pays for building the clauses. Negative: never (then a puzzle with
  // several solutions always shows the main search's pair).
  std::chrono::milliseconds clause_search_after{200};
  // With threads to spare (three or more) it joins at once (unless never)
  // when the main search's first position, after its first round of
  // trials, still leaves this many cells open, or half the board: nearly
  // every board the trials settle alone leaves none or a few dozen, and
  // the ones that leave more need the clause search.
  int clause_search_open_cells = 100;
  // When the main search starts helper threads. Most counts end sooner,
  // and there a helper only adds the cost of its thread and of speculative
  // work that is dropped.
  std::chrono::milliseconds helpers_after{50};
  // Whose pair a puzzle with several solutions shows: the main search's
  // when, on one thread, it finds both within this much work (values tried
  // times playing cells, about a second), otherwise the clause search's.
  // Either way the pair depends on the puzzle alone.
  std::int64_t pair_work_budget = 10'000'000;
};

enum class SolutionKind { None, One, Several, Unknown };

// The answer of a solution count. A solution grid has the shape of the
// puzzle: clues as they are, Land for island cells, Water, Border kept, the
// ring Empty. first is set for One and Several, second for Several only.
struct SolutionCount {
  SolutionKind kind = SolutionKind::Unknown;
  CellGrid first;
  CellGrid second;
  // How hard the proof was: search nodes that had to branch, and trial
  // values tried (for benchmarks and curious authors).
  std::int64_t branches = 0;
  std::int64_t trials = 0;
  // Set when the clause search, which runs beside the main search on
  // puzzles that take longer, gave the answer.
  bool by_clause_search = false;
  // Of those, set when it was the search that decides the water first
  // (which runs with the clause searches on boards of few big islands).
  bool by_water_first = false;
};

// Proves how many solutions the puzzle has, up to two. Only the clues and
// Border cells of the grid count; any marks on it are ignored. The answer
// and the solutions found depend only on the puzzle, never on the limits,
// except that a search stopped early answers Unknown.
// Throws std::invalid_argument when the grid is not (rows+2) x (cols+2).
SolutionCount CountSolutions(const CellGrid& puzzle, int rows, int cols, const SearchLimits& limits);

}  // namespace vardeko
