/*
 * Solves boards by sweeping the whole grid again and again. The rules translate the board into
 * codes in work_, where clues stay positive, Empty is 0, Land is -1, everything else is -2 and
 * marks start at -3; they flood groups there and write decisions back to the model's board. The
 * deduction loop repeats the cell trials and the two filling rules until neither filling rule adds
 * a cell, and the hypothesis command runs that loop on guesses and restores the board after each.
 * Allocate must come before any rule; both commands call it themselves.
 */
#include "reference_solver.h"

namespace vardeko::testing {

void ReferenceSolver::Allocate(int rows, int cols) {
  work_ = CellGrid(rows, cols, -2);
  reach_ = CellGrid(rows, cols, 0);
  saved_ = CellGrid(rows, cols, 0);
}

void ReferenceSolver::RecodeInterior(int rows, int cols) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const Cell b = model_.Board[r][c];
      Cell code = -2;
      if (b > 0) code = b;
      else if (b == Empty) code = 0;
      else if (b == Land) code = -1;
      work_[r][c] = code;
    }
  }
}

// HasNeighbour reads one cell beyond the board without a range check. The ring of -2 matches no
// Empty, Land or mark code, so cells on the edge need no special case.
void ReferenceSolver::RecodeWhole(int rows, int cols) {
  RecodeInterior(rows, cols);
  for (int c = 0; c <= cols + 1; ++c) work_[0][c] = work_[rows + 1][c] = -2;
  for (int r = 0; r <= rows + 1; ++r) work_[r][0] = work_[r][cols + 1] = -2;
}

bool ReferenceSolver::HasNeighbour(int r, int c, Cell code) const {
  return work_[r - 1][c] == code || work_[r + 1][c] == code || work_[r][c - 1] == code ||
         work_[r][c + 1] == code;
}

// Marks spread within a sweep, so Land to the right or below may be taken in one pass, while Land
// to the left or above needs further passes. The start cell is not included in the result.
int ReferenceSolver::Flood(int rows, int cols, int r0, int c0, Cell mark, int counter,
                           bool stop_below_zero, bool& stopped) {
  stopped = false;
  work_[r0][c0] = mark;
  int marked = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= cols; ++c) {
        if (work_[r][c] == -1 && HasNeighbour(r, c, mark)) {
          work_[r][c] = mark;
          ++marked;
          --counter;
          changed = true;
        }
      }
    }
    // Tested only after a complete sweep. Callers learn of the early end through stopped.
    if (stop_below_zero && counter < 0) {
      stopped = true;
      return marked;
    }
  }
  return marked;
}

// Counts cells and not contacts: an Empty cell that touches the group on two sides is one exit.
int ReferenceSolver::CountExits(int rows, int cols, Cell mark) const {
  int exits = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (work_[r][c] == 0 && HasNeighbour(r, c, mark)) ++exits;
  return exits;
}

// er and ec are overwritten at every exit found, so they are meaningful only when the result is
// true.
bool ReferenceSolver::SingleExit(int rows, int cols, Cell mark, int& er, int& ec) const {
  int exits = 0;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (work_[r][c] == 0 && HasNeighbour(r, c, mark)) {
        ++exits;
        er = r;
        ec = c;
      }
    }
  }
  return exits == 1;
}

bool ReferenceSolver::CheckIslandGrowth(int rows, int cols) {
  RecodeWhole(rows, cols);
  Cell mark = -3;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (work_[r][c] <= 0) continue;
      // Read before Flood, which replaces the clue in work_ with the mark.
      const int n = work_[r][c];
      bool stopped = false;
      // For "2L2" above "WWW" the first clue takes the Land and misses 2 - 1 - 1 = 0. The second
      // finds no Land left, misses 1 and has no exit, so the check fails.
      const int missing = n - 1 - Flood(rows, cols, r, c, mark, 0, false, stopped);
      if (missing > 0 && CountExits(rows, cols, mark) == 0) return false;
      // A new mark for each island keeps its exits apart from those of islands flooded earlier.
      --mark;
    }
  }
  return true;
}

bool ReferenceSolver::ExtendSingleExit(int rows, int cols) {
  RecodeWhole(rows, cols);
  Cell mark = -3;
  int er = 0, ec = 0;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (work_[r][c] <= 0) continue;
      const int n = work_[r][c];
      bool stopped = false;
      const int missing = n - 1 - Flood(rows, cols, r, c, mark, 0, false, stopped);
      if (missing > 0 && SingleExit(rows, cols, mark, er, ec)) {
        model_.Board[er][ec] = Land;
        return true;
      }
      --mark;
    }
  }
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      // Land still coded -1 was reached by no clue. Such a group has no known size, so one single
      // exit is reason enough to extend it.
      if (work_[r][c] != -1) continue;
      bool stopped = false;
      Flood(rows, cols, r, c, mark, 0, false, stopped);
      if (SingleExit(rows, cols, mark, er, ec)) {
        model_.Board[er][ec] = Land;
        return true;
      }
      --mark;
    }
  }
  return false;
}

bool ReferenceSolver::FillUnreachable(int rows, int cols) {
  // Cleared first, so giving up on an oversized island also reports that no water was added.
  WaterAdded = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) reach_[r][c] = 0;
  RecodeInterior(rows, cols);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (work_[r][c] <= 0) continue;
      const int n = work_[r][c];
      bool stopped = false;
      const int missing = n - 1 - Flood(rows, cols, r, c, -3, n - 1, true, stopped);
      if (stopped) return false;
      Cell layer = -3;
      for (int t = 0; t < missing; ++t) {
        for (int rr = 1; rr <= rows; ++rr) {
          for (int cc = 1; cc <= cols; ++cc) {
            if (work_[rr][cc] != 0) continue;
            // The clue being processed carries -3 by now, so only other clues make a cell
            // forbidden.
            const bool next_to_clue = work_[rr - 1][cc] > 0 || work_[rr + 1][cc] > 0 ||
                                      work_[rr][cc - 1] > 0 || work_[rr][cc + 1] > 0;
            // New cells get layer - 1, which this sweep does not look for, so each sweep advances
            // exactly one step: with two cells missing, the first writes -4 and the second -5.
            if (!next_to_clue && HasNeighbour(rr, cc, layer)) work_[rr][cc] = layer - 1;
          }
        }
        --layer;
      }
      for (int rr = 1; rr <= rows; ++rr)
        for (int cc = 1; cc <= cols; ++cc)
          if (model_.Board[rr][cc] == Empty && work_[rr][cc] < -3) reach_[rr][cc] = 1;
      for (int rr = 1; rr <= rows; ++rr) {
        for (int cc = 1; cc <= cols; ++cc) {
          // Undoes this clue's marks so that the next one starts from the same position. Land
          // joined to two clues therefore counts for both, unlike in CheckIslandGrowth.
          if (work_[rr][cc] < -3) work_[rr][cc] = 0;
          else if (work_[rr][cc] == -3) work_[rr][cc] = -1;
        }
      }
      // The clue carried -3 as well and has just become -1, so its number must be put back.
      work_[r][c] = n;
    }
  }
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (model_.Board[r][c] == Empty && reach_[r][c] == 0) {
        model_.Board[r][c] = Water;
        WaterAdded = 1;
      }
    }
  }
  return true;
}

bool ReferenceSolver::TrialPasses(int rows, int cols) {
  return model_.CheckPosition(rows, cols, model_.Board) && CheckIslandGrowth(rows, cols);
}

// Decisions stay on the board and affect the trials that follow. Any decision causes another pass,
// and since each fills an Empty cell, the passes come to an end.
void ReferenceSolver::ProbeEmptyCells(int rows, int cols) {
  for (bool decided = true; decided;) {
    decided = false;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= cols; ++c) {
        if (model_.Board[r][c] != Empty) continue;
        model_.Board[r][c] = Water;
        if (TrialPasses(rows, cols)) {
          model_.Board[r][c] = Land;
          if (TrialPasses(rows, cols)) {
            model_.Board[r][c] = Empty;
          } else {
            model_.Board[r][c] = Water;
            decided = true;
          }
        } else {
          // Once Water fails, Land is written without a trial of its own; if that is wrong too,
          // the check at the end of the loop has to notice it.
          model_.Board[r][c] = Land;
          decided = true;
        }
      }
    }
  }
}

bool ReferenceSolver::RunDeductionLoop(int rows, int cols) {
  for (;;) {
    ProbeEmptyCells(rows, cols);
    host_.DrawBoard();
    FillUnreachable(rows, cols);
    host_.DrawBoard();
    // The extension rule runs even if water was added, and either change starts a new cycle.
    if (ExtendSingleExit(rows, cols) || WaterAdded) {
      host_.DrawBoard();
      continue;
    }
    break;
  }
  host_.DrawBoard();
  return model_.CheckPosition(rows, cols, model_.Board) && CheckIslandGrowth(rows, cols);
}

void ReferenceSolver::SolveByDeduction(int rows, int cols) {
  Allocate(rows, cols);
  if (!RunDeductionLoop(rows, cols)) host_.ShowMessage("Решения НЕТ");
  model_.Solved = 0;
}

void ReferenceSolver::SolveByHypothesis(int rows, int cols) {
  Allocate(rows, cols);
  CellGrid land_result(rows, cols), water_result(rows, cols);
  CellGrid& board = model_.Board;
  // Returns false when the guess leads to a contradiction. The result is copied out before the
  // board is restored, so the caller can still compare both outcomes.
  const auto hypothesis = [&](int r, int c, Cell value, CellGrid& result) {
    board[r][c] = value;
    const bool verdict = RunDeductionLoop(rows, cols);
    for (int rr = 1; rr <= rows; ++rr)
      for (int cc = 1; cc <= cols; ++cc) result[rr][cc] = board[rr][cc];
    board.CopyFrom(saved_);
    return verdict;
  };
  for (;;) {
    // The message needs a failed loop in which no island is shut in. If one is shut in, the search
    // carries on without a message.
    if (!RunDeductionLoop(rows, cols) && CheckIslandGrowth(rows, cols)) {
      host_.ShowMessage("Решения НЕТУ!!!");
      break;
    }
    bool decided = false;
    // A decision ends both scans, so the deduction loop runs again before another guess is made.
    for (int r = 1; r <= rows && !decided; ++r) {
      for (int c = 1; c <= cols && !decided; ++c) {
        if (board[r][c] != Empty) continue;
        saved_.CopyFrom(board);
        if (!hypothesis(r, c, Land, land_result)) {
          board[r][c] = Water;
          decided = true;
          continue;
        }
        if (!hypothesis(r, c, Water, water_result)) {
          board[r][c] = Land;
          decided = true;
          continue;
        }
        for (int rr = 1; rr <= rows; ++rr) {
          for (int cc = 1; cc <= cols; ++cc) {
            // Both guesses held, so a cell that came out the same in both is adopted. The guessed
            // cell itself differs between the two and stays Empty.
            if (board[rr][cc] == Empty && land_result[rr][cc] == water_result[rr][cc] &&
                land_result[rr][cc] != Empty) {
              board[rr][cc] = land_result[rr][cc];
              decided = true;
            }
          }
        }
      }
    }
    if (!decided) break;
  }
  model_.Solved = 0;
}

}  // namespace vardeko::testing
