// The three deduction rules. Each recodes the Board into WorkGrid:
//   n > 0 clue not yet taken, 0 Empty, -1 Land not yet claimed,
//   -2 blocked (Water, Border, the ring), -3 and below: group marks.
// Floods are breadth-first over flat indices, so each rule is linear in the
// board (FillUnreachable: linear per island, within the island's reach).
#include <algorithm>

#include "solver/rules/solver.h"

namespace vardeko {

namespace {

constexpr Cell kUnclaimedLand = -1;
constexpr Cell kBlocked = -2;
// Marks count down from here, so they cannot be mistaken for clues, Empty, unclaimed Land or
// blocked cells.
constexpr Cell kFirstMark = -3;

Cell Recode(Cell board_cell) {
  if (IsClue(board_cell)) return board_cell;
  if (board_cell == Empty) return 0;
  if (board_cell == Land) return kUnclaimedLand;
  return kBlocked;
}

}  // namespace

// Without with_ring the ring keeps what it held. The floods step onto it with no bounds check, so
// it must already hold values that are neither a clue, nor 0, nor unclaimed Land.
void Solver::RecodeBoard(int rows, int cols, bool with_ring) {
  const int stride = cols + 2;
  const Cell* board = model_.Board.data();
  Cell* work = WorkGrid.data();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) work[r * stride + c] = Recode(board[r * stride + c]);
  if (!with_ring) return;
  for (int c = 0; c <= cols + 1; ++c) WorkGrid[0][c] = WorkGrid[rows + 1][c] = kBlocked;
  for (int r = 1; r <= rows; ++r) WorkGrid[r][0] = WorkGrid[r][cols + 1] = kBlocked;
}

// Returns the number of Land cells joined to start, not counting start itself, so a clue of 5 with
// two Land cells attached gives 2 and leaves 5 - 1 - 2 = 2 missing. Other clues are not entered.
// The group stays in group_cells_ until the next flood, so CountExits has to be called before
// that.
int Solver::FloodGroup(int start, Cell mark) {
  const int stride = WorkGrid.Stride();
  const int steps[4] = {-stride, stride, -1, 1};
  Cell* work = WorkGrid.data();
  group_cells_.clear();
  work[start] = mark;
  group_cells_.push_back(start);
  for (std::size_t head = 0; head < group_cells_.size(); ++head) {
    const int i = group_cells_[head];
    for (int step : steps) {
      const int n = i + step;
      if (work[n] != kUnclaimedLand) continue;
      // Marking a cell as it is queued keeps it from being queued twice.
      work[n] = mark;
      group_cells_.push_back(n);
    }
  }
  return static_cast<int>(group_cells_.size()) - 1;
}

int Solver::CountExits(int limit, int& first_exit) {
  const int stride = WorkGrid.Stride();
  const int steps[4] = {-stride, stride, -1, 1};
  const Cell* work = WorkGrid.data();
  // A new stamp makes all earlier marks stale without clearing the array. When the counter comes
  // round to 0, old stamps could match again, so the array is wiped and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(exit_stamp_.begin(), exit_stamp_.end(), 0);
    stamp_ = 1;
  }
  int exits = 0;
  first_exit = -1;
  for (int i : group_cells_) {
    for (int step : steps) {
      const int n = i + step;
      if (work[n] != 0 || exit_stamp_[n] == stamp_) continue;
      exit_stamp_[n] = stamp_;
      if (exits++ == 0) first_exit = n;
      // A limit of 1 asks whether there is any exit; a limit of 2 is enough to tell a single exit
      // from several.
      if (exits >= limit) return exits;
    }
  }
  return exits;
}

// Tests just the next step of each island: one that still misses cells needs at least one Empty
// neighbour. It does not measure whether the room beyond is large enough.
bool Solver::CheckIslandGrowth(int rows, int cols) {
  RequireScratch(rows, cols);
  RecodeBoard(rows, cols, true);
  const int stride = cols + 2;
  Cell* work = WorkGrid.data();
  Cell mark = kFirstMark;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (work[i] <= 0) continue;
      const int missing = work[i] - 1 - FloodGroup(i, mark);
      int exit = 0;
      if (missing > 0 && CountExits(1, exit) == 0) return false;
      --mark;
    }
  }
  return true;
}

// Makes at most one extension per call. WorkGrid no longer matches the Board after that write, so
// the caller has to call again for the next one.
bool Solver::ExtendSingleExit(int rows, int cols) {
  RequireScratch(rows, cols);
  RecodeBoard(rows, cols, true);
  const int stride = cols + 2;
  Cell* work = WorkGrid.data();
  Cell* board = model_.Board.data();
  Cell mark = kFirstMark;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (work[i] <= 0) continue;
      const int missing = work[i] - 1 - FloodGroup(i, mark);
      int exit = -1;
      if (missing > 0 && CountExits(2, exit) == 1) {
        board[exit] = Land;
        return true;
      }
      --mark;
    }
  }
  // Land that no island claimed grows as well when it has one way out.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      // The pass above has marked the Land joined to clues, so what is still unclaimed here
      // belongs to no island. The order of the two passes matters.
      if (work[i] != kUnclaimedLand) continue;
      FloodGroup(i, mark);
      int exit = -1;
      if (CountExits(2, exit) == 1) {
        board[exit] = Land;
        return true;
      }
      --mark;
    }
  }
  return false;
}

// An island larger than its clue ends the method with false before any Water is written, leaving
// the Board as it was.
bool Solver::FillUnreachable(int rows, int cols) {
  RequireScratch(rows, cols);
  WaterAdded = 0;
  const int stride = cols + 2;
  const int steps[4] = {-stride, stride, -1, 1};
  Cell* work = WorkGrid.data();
  Cell* reach = ReachGrid.data();
  Cell* board = model_.Board.data();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) reach[r * stride + c] = 0;
  RecodeBoard(rows, cols, false);

  // Which clue an Empty cell touches: a path of an island may enter a cell
  // only when no clue but the island's own is next to it.
  constexpr int kNoClue = -1;
  constexpr int kTwoClues = -2;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (work[i] != 0) continue;
      int touched = kNoClue;
      for (int step : steps) {
        if (work[i + step] <= 0) continue;
        // A second or third clue turns the entry into kTwoClues, which equals no clue's index and
        // so closes the cell to every island.
        touched = touched == kNoClue ? i + step : kTwoClues;
      }
      clue_neighbour_[i] = touched;
    }
  }

  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int clue_cell = r * stride + c;
      const Cell clue = work[clue_cell];
      if (clue <= 0) continue;
      const int missing = clue - 1 - FloodGroup(clue_cell, kFirstMark);
      if (missing < 0) return false;

      // Distance layers: the k-th holds the cells k steps from the island.
      queue_.clear();
      // If layer 1 queues 3 cells, round 2 grows from entries 0 to 2; if that adds 4 more, round 3
      // grows from entries 3 to 6. The layer's end is taken before growing, so new cells wait for
      // the next round.
      std::size_t layer_begin = 0;
      for (int k = 1; k <= missing; ++k) {
        const std::size_t layer_end = queue_.size();
        const Cell layer_mark = kFirstMark - k;
        const auto grow_from = [&](int from) {
          for (int step : steps) {
            const int n = from + step;
            if (work[n] != 0) continue;
            const int touched = clue_neighbour_[n];
            if (touched != kNoClue && touched != clue_cell) continue;
            work[n] = layer_mark;
            queue_.push_back(n);
          }
        };
        if (k == 1) {
          for (int i : group_cells_) grow_from(i);
        } else {
          for (std::size_t q = layer_begin; q < layer_end; ++q) grow_from(queue_[q]);
        }
        layer_begin = k == 1 ? 0 : layer_end;
        // An empty layer means later ones would be empty too.
        if (queue_.size() == layer_end) break;
      }

      // Reached cells stay open; then the island's marks are undone.
      for (int i : queue_) {
        reach[i] = 1;
        // Set back to 0 so that the next island can reach the same cells, whatever order the clues
        // come in.
        work[i] = 0;
      }
      // The group includes the clue cell, so the clue must be put back after this loop, not
      // before.
      for (int i : group_cells_) work[i] = kUnclaimedLand;
      work[clue_cell] = clue;
    }
  }

  // Runs after all islands have been flooded, since a cell is unreachable only if none of them got
  // to it. WaterAdded tells the deduction loop that another round may find more.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int i = r * stride + c;
      if (board[i] == Empty && reach[i] == 0) {
        board[i] = Water;
        WaterAdded = 1;
      }
    }
  }
  return true;
}

}  // namespace vardeko
