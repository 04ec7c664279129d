#pragma once

#include <random>
#include <vector>

#include "model/cell_grid.h"

namespace vardeko {

// How far a uniqueness check may reason.
enum class Reasoning {
  Rules,   // the solver's rules alone
  Shapes,  // the rules and every way each island can still be completed,
           // as the hints' plain levels reason: no trial
  Trials,  // the rules and trials of one cell (a value the rules refute)
  Search,  // then, where those are stuck, the complete search, within a
           // fixed amount of work
};

// How far from a changed island the local check reopens cells.
inline constexpr int kNearReach = 4;

// Proves that the solution is the only one of its puzzle, with the quick
// test; false when it shows a rival or leaves cells open. The cells in
// try_first (where the puzzle last changed) are tried first, since a
// rival there ends the test early.
bool ProvedUnique(const CellGrid& solution, Reasoning reasoning, std::mt19937& rng,
                  const std::vector<int>& try_first = {});

// The same test on the cells near a change only: every other cell keeps
// the solution's value. A quick filter before the proof; a rival it finds
// is genuine, but passing it proves nothing elsewhere. `changed` holds the
// cells that differ from the puzzle last proved.
// reach: how many steps from the change the cells reopened lie.
bool StaysUniqueNear(const CellGrid& solution, const std::vector<int>& changed, Reasoning reasoning,
                     std::mt19937& rng, int reach = kNearReach);

// The same where it cannot change the outcome: with the rules, or with
// island shapes, whose answer never turns from proved to not when cells
// outside are known (they decide more from more), and which draw nothing
// at random. A wider ring than the first check turns down most of the
// changes that the whole board's proof would, for a fraction of its cost
// on a large board; true on boards too small for that to pay, and with
// trials.
bool StaysUniqueFurther(const CellGrid& solution, const std::vector<int>& changed, Reasoning reasoning);

// The cells where two solutions of a board differ: the changed cells the
// checks above and CellsNearChange take.
std::vector<int> Differences(const CellGrid& a, const CellGrid& b);

// The cells near a change: within reach steps of the changed cells and of
// the islands they belong to. The local check reopens these.
std::vector<int> CellsNearChange(const CellGrid& solution, const std::vector<int>& changed, int reach = kNearReach);

}  // namespace vardeko
