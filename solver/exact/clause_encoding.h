#pragma once

#include <optional>
#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace CaDiCaL {
class Solver;
}

namespace vardeko::exact {

// The rules of a puzzle as clauses for a SAT solver, all but one: the
// water's connectivity, which no compact encoding captures well, is left
// to the caller to add as cuts (see ClauseSearch).
//
// Variables: one "land" variable per playing cell; per clue, one "belongs
// to this island" variable per cell the island can reach; exact-count
// counters for the island sizes; and distance layers ("in the island and
// at most d steps from its clue inside it") that keep each island in one
// piece. Land beside land belongs to the same island, and every land cell
// to exactly one, so each island is one connected group holding its clue.
struct ClauseEncoding {
  std::vector<int> land;  // per flat cell: its land variable, 0 when not a playing cell
  int variables = 0;
  bool water_complete = false;  // the water's connectivity is encoded too
};

// How the water's connectivity reaches the solver: as cuts added by the
// caller, or encoded up front by distance levels from the first water cell
// (one variable per open cell and step, so only for little water). Auto
// picks the levels when they need at most half as many variables again as
// the islands' encoding.
enum class WaterConnectivity { Cuts, Levels, Auto };

struct EncodingChoice {
  WaterConnectivity water = WaterConnectivity::Auto;
  // Also counts the water of the whole board (or the land, when there is
  // less of it) with one counter: implied by the islands' counts, but it
  // lets the solver see a shortage at once on boards of few big islands.
  // Left out where the counter would need more variables than the islands.
  bool count_board = false;
  // Also the pinches, land on one diagonal of a 2x2 block and water on the
  // other: connected water rings one of the two cells there, so they are
  // never of one island, and of two islands one keeps off the edge and
  // spans few enough rows and columns for the water to ring it. Implied
  // by the water's connectivity, but learnt from cuts or levels only after
  // long searches.
  bool pinches = false;
  // Counts each island's cells, and the board's, by a tree of sums over
  // ever smaller blocks of the board instead of cell by cell in one order:
  // the solver then learns how much of an island or of the water a block
  // holds, which shortens its proofs of no solution on boards of few big
  // islands three to six times.
  bool counts_by_block = false;
  // Also the islands' perimeters against the water: their half perimeters
  // (each at least ceil(2 * sqrt(size))) and the water's sides on the
  // frame add up to at most water + 1 + frame sides / 2, since connected
  // water has at least water - 1 sides inside it. On boards of little
  // water it keeps the islands compact and the walls off the edge, which
  // the solver otherwise learns shape by shape.
  bool perimeter_budget = false;
};

// Adds the clauses for the position start (its decided cells become unit
// clauses) to solver. Returns nothing and adds nothing when the encoding
// would need more than max_variables variables.
std::optional<ClauseEncoding> EncodeRules(const ExactPuzzle& puzzle, const States& start,
                                          CaDiCaL::Solver& solver, int max_variables,
                                          EncodingChoice choice = {});

}  // namespace vardeko::exact
