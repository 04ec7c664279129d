#pragma once

#include <random>

#include "model/cell_grid.h"
#include "solver/generator/island_map.h"
#include "solver/generator/solution_painter.h"

namespace vardeko {

// Small changes to a complete, correct solution grid (one clue per island
// holding its size, Land, Water) that keep it complete and correct: the
// water stays one region without a 2x2 pool, islands never touch, and no
// island grows past max_island. Each change answers false, and leaves the
// grid as it was, when it would break one of these. Cells are flat indices.
// With half-turn symmetry the solution is kept equal to its half turn, so
// its clue cells are symmetric too: every change is made at the cell and
// at its image, the clues are put on images of each other, and a change
// that cannot keep the symmetry is refused.
class SolutionEditor {
 public:
  SolutionEditor(CellGrid& solution, int max_island, Symmetry symmetry = Symmetry::None);

  const CellGrid& Solution() const { return solution_; }
  const IslandMap& Islands() const { return islands_; }
  int MaxIsland() const { return max_island_; }
  Symmetry SymmetryKept() const { return symmetry_; }

  // Water beside exactly one island becomes part of it.
  bool Grow(int cell);
  // Water beside two or more islands joins them into one, which keeps the
  // clue of the largest of them: one clue fewer.
  bool Merge(int cell);
  // Water beside no island becomes an island of 1.
  bool AddIsland(int cell);
  // Two water cells side by side, beside no island, become an island of 2
  // with its clue on the first.
  bool AddDomino(int cell, int other);
  // A land cell becomes water. Its island shrinks, or falls into pieces
  // that become islands of their own: the piece with the old clue keeps
  // it, every other piece gets a clue on a random cell. An island of 1
  // disappears.
  bool Shrink(int cell, std::mt19937& rng);
  // The same, but a piece of one cell that the cut leaves does not stay a
  // new island of 1 where a correct solution allows otherwise (authors use
  // few 1s): it grows by a cell other than the cut one, or failing that
  // drowns.
  // With symmetry it only drowns, since a random growth would rarely
  // match its image's.
  bool Cut(int cell, std::mt19937& rng);
  // The clue of the island that holds the land cell moves onto it.
  bool MoveClue(int cell);
  // The whole island turns to water. This may leave 2x2 pools, for the
  // caller to break up.
  void Sink(int island);
  // Puts back a solution saved earlier (same size).
  void Restore(const CellGrid& saved) {
    solution_.CopyFrom(saved);
    Rebuild();
  }

  bool IsWater(int cell) const { return solution_.data()[cell] == Water; }

 private:
  bool GrowAt(int cell);
  bool MergeAt(int cell);
  bool AddIslandAt(int cell);
  bool AddDominoAt(int cell, int other);
  bool ShrinkAt(int cell, std::mt19937& rng);
  void TidyLoneCellsBeside(int cell, std::mt19937& rng);
  bool MoveClueAt(int cell);
  // Makes the change at the cell and, with symmetry, at its image too,
  // then puts the clues on images of each other; false, with the grid as
  // it was, when the first change does not fit or the symmetry breaks.
  template <typename Change>
  bool Mirrored(int cell, Change change);
  int ImageOf(int cell) const;
  void PairClues();
  bool IsSymmetric() const;
  bool WaterJoinedWithout(int cell);
  bool MakesPool(int cell) const;
  bool TouchesWater(int cell) const;
  void Rebuild() { islands_.Build(solution_); }

  CellGrid& solution_;
  int max_island_;
  Symmetry symmetry_;
  IslandMap islands_;
  std::vector<char> seen_;
};

}  // namespace vardeko
