// The game: its state, the steps of the history, the mode switch and the
// commands on the whole board. Marks (marks.cpp), puzzles in and out
// (puzzle_files.cpp) and the play time (play_time.cpp) have files of their own.
#include "game/game.h"

#include <algorithm>

namespace vardeko::game {

Changes Game::Start(int rows, int cols) {
  state_.Model.FreeGrids();
  state_.Model.Rows = rows;
  state_.Model.Cols = cols;
  state_.Model.AllocateGrids();
  state_.Mode = PlayMode;
  state_.FileName = NoFileName;
  state_.HasSolution = 0;
  history_.Clear();
  MarkSaved();
  finished_ = false;
  clock_.Reset();
  UpdateClock();
  // The window's first paint draws it.
  Changes changes;
  changes.resized = true;
  changes.new_puzzle = true;
  return changes;
}

void Game::StartFresh() {
  EndDrag();
  offered_hint_.reset();
  history_.Clear();
  // The bookmark belongs to this puzzle from the start, so P can never
  // bring back a position of another one.
  state_.Model.CopyGrid.CopyFrom(state_.Model.PuzzleGrid);
  UpdateIslandStatus();
  MarkSaved();
  finished_ = false;
  clock_.Reset();
  UpdateClock();
}

Changes Game::NewPuzzleChanges(bool resized) {
  Changes changes;
  changes.paint = Changes::Paint::Board;
  changes.resized = resized;
  changes.new_puzzle = true;
  changes.caption = true;
  return changes;
}

void Game::UpdateIslandStatus() {
  BoardModel& model = state_.Model;
  model.ComputeIslandStatus(model.Rows, model.Cols, model.Board, model.StatusGrid);
}

bool Game::Can(Command command) const {
  const bool play = state_.Mode == PlayMode;
  switch (command) {
    case Command::Restart:
    case Command::Hint:
    case Command::SavePuzzle:
    case Command::SaveProgress: return play;
    case Command::ShowSolution: return play && state_.HasSolution;
    case Command::ToggleMode: return true;
    case Command::Undo: return CanUndo();
    case Command::Redo: return CanRedo();
  }
  return false;
}

CellGrid Game::CurrentPuzzle() const {
  CellGrid puzzle = state_.Mode == EditMode ? state_.Model.Board : state_.Model.PuzzleGrid;
  for (std::size_t i = 0; i < puzzle.size(); ++i) {
    Cell& cell = puzzle.data()[i];
    if (!IsClue(cell) && cell != Border) cell = Empty;
  }
  return puzzle;
}

void Game::MarkSaved() {
  saved_puzzle_ = CurrentPuzzle();
  saved_has_solution_ = state_.HasSolution;
  saved_solution_ = state_.Model.SolutionGrid;
}

bool Game::PuzzleChanged() const {
  if (CurrentPuzzle() != saved_puzzle_) return true;
  return state_.HasSolution && (!saved_has_solution_ || state_.Model.SolutionGrid != saved_solution_);
}

void Game::RecordMark(int index, Cell before) {
  bool had_solution = state_.HasSolution;
  if (!drag_.has_step || !history_.ReopenTopStep(drag_.step_serial, had_solution)) history_.BeginStep();
  history_.AddChange(StepGrid::Board, index, before, state_.Model.Board.data()[index]);
  // The finished position becomes the stored solution in the same step, so
  // that undo and redo take it back and bring it again with the mark.
  if (state_.Model.Solved) {
    history_.AddGridChanges(StepGrid::Solution, state_.Model.SolutionGrid, state_.Model.Board);
    state_.Model.StoreSolution();
    state_.HasSolution = 1;
    finished_ = true;  // the time taken
    UpdateClock();
  }
  history_.EndStep(state_.Mode, had_solution, state_.HasSolution);
  // The press reports the win once; nothing else reads Solved.
  state_.Model.Solved = 0;
}

template <typename Change>
Changes Game::WholeBoardStep(BoardAfter board_after, Change change) {
  EndDrag();
  const CellGrid board = state_.Model.Board;
  const CellGrid solution = state_.Model.SolutionGrid;
  const bool had_solution = state_.HasSolution;
  const Changes changes = change();
  UpdateIslandStatus();
  history_.BeginStep();
  // The puzzle and the solution stay as they are while steps of Play mode
  // stand; steps of Edit mode keep their board whole.
  history_.AddBoardChanges(board, state_.Model.Board, state_.Mode == PlayMode ? board_after : BoardAfter::Recorded);
  history_.AddGridChanges(StepGrid::Solution, solution, state_.Model.SolutionGrid);
  history_.EndStep(state_.Mode, had_solution, state_.HasSolution, changes.paint == Changes::Paint::Board);
  return changes;
}

Changes Game::Restart() {
  if (!Can(Command::Restart)) return {};
  return WholeBoardStep(BoardAfter::Puzzle, [this] {
    state_.Model.RestorePuzzle();
    state_.Model.CopyBoard();
    return Changes::Of(Changes::Paint::Board);
  });
}

Changes Game::ShowSolution() {
  // In Edit mode the solution's marks would become part of the puzzle.
  if (!Can(Command::ShowSolution)) return {};
  return WholeBoardStep(BoardAfter::Solution, [this] {
    state_.Model.LoadSolution();
    return Changes::Of(Changes::Paint::Board);
  });
}

void Game::CopyBookmark() { state_.Model.CopyBoard(); }

Changes Game::PasteBookmark() {
  return WholeBoardStep(BoardAfter::Recorded, [this] {
    if (state_.Mode == EditMode) ForgetSolution();  // a checked solution fits only the puzzle it was found for
    state_.Model.PasteBoard();
    return Changes::Of(Changes::Paint::Board);
  });
}

// Without a stored solution the grid is blank, so that nothing of an old
// solution is left for a step to bring back over another puzzle.
void Game::ForgetSolution() {
  state_.HasSolution = 0;
  state_.Model.SolutionGrid.Fill(Empty);
}

void Game::EnterEditMode() {
  state_.Mode = EditMode;
  ForgetSolution();
  state_.FileName = NoFileName;
}

Changes Game::ToggleMode() {
  EndDrag();
  BoardModel& model = state_.Model;
  const bool had_solution = state_.HasSolution;
  const std::string file_name = state_.FileName;
  history_.BeginStep();
  Changes changes;
  changes.mode = true;
  if (state_.Mode == PlayMode) {
    const CellGrid board = model.Board;
    const CellGrid solution = model.SolutionGrid;
    for (int r = 1; r <= model.Rows; ++r)
      for (int c = 1; c <= model.Cols; ++c) {
        Cell& cell = model.Board[r][c];
        if (cell <= 0 && cell != Border) cell = Empty;
      }
    UpdateIslandStatus();
    EnterEditMode();
    // One step: undo brings back the marks, the solution and the file.
    history_.AddBoardChanges(board, model.Board, BoardAfter::Recorded);
    history_.AddGridChanges(StepGrid::Solution, solution, model.SolutionGrid);
    history_.AddFileNameChange(file_name, state_.FileName);
    history_.EndModeSwitch(PlayMode, EditMode, had_solution, state_.HasSolution);
    UpdateClock();
    changes.paint = Changes::Paint::EveryCell;
    changes.caption = true;
    return changes;
  }
  const CellGrid puzzle = model.PuzzleGrid;
  state_.Mode = PlayMode;
  model.StorePuzzle();
  // The bookmark starts at the new puzzle's start, as after opening one, so
  // P cannot bring back the clues of the puzzle before the edit.
  model.CopyGrid.CopyFrom(model.PuzzleGrid);
  history_.AddGridChanges(StepGrid::Puzzle, puzzle, model.PuzzleGrid);
  history_.EndModeSwitch(EditMode, PlayMode, had_solution, state_.HasSolution);
  UpdateClock();
  return changes;
}

namespace {

// Brings the island status up to date before each repaint of a run.
class StatusKeepingHost : public SolverHost {
 public:
  StatusKeepingHost(BoardModel& model, SolverHost& host) : model_(model), host_(host) {}
  void DrawBoard() override {
    model_.ComputeIslandStatus(model_.Rows, model_.Cols, model_.Board, model_.StatusGrid);
    host_.DrawBoard();
  }
  void ShowMessage(const std::string& text) override { host_.ShowMessage(text); }

 private:
  BoardModel& model_;
  SolverHost& host_;
};

}  // namespace

Changes Game::RunSolver(SolverCommand command, SolverHost& host) {
  const Changes changes = WholeBoardStep(BoardAfter::Recorded, [&] {
    StatusKeepingHost keeping(state_.Model, host);
    RunCheckedSolverCommand(command, state_.Model, keeping);
    return Changes::Of(Changes::Paint::Board);
  });
  state_.Model.Solved = 0;  // the checks during the run may have set it
  return changes;
}

Changes Game::StoreCheckedSolution(const CellGrid& solution) {
  return WholeBoardStep(BoardAfter::Recorded, [&] {
    state_.Model.SolutionGrid.CopyFrom(solution);
    state_.HasSolution = 1;
    return Changes{};
  });
}

const std::vector<int>& Game::IslandCells(int row, int col) {
  // A flood over a copy of the board in the highlight grid, whose ring
  // keeps its Empty cells, so the flood never leaves the board.
  BoardModel& model = state_.Model;
  CellGrid& grid = model.HighlightGrid;
  for (int r = 1; r <= model.Rows; ++r) std::copy_n(model.Board[r] + 1, model.Cols, grid[r] + 1);
  constexpr Cell kReached = -10;
  const int stride = grid.Stride();
  Cell* cells = grid.data();
  island_cells_.clear();
  const int start = grid.Index(row, col);
  cells[start] = kReached;
  island_cells_.push_back(start);
  for (std::size_t next = 0; next < island_cells_.size(); ++next) {
    const int at = island_cells_[next];
    for (const int beside : {at + stride, at - stride, at + 1, at - 1}) {
      if (!IsLand(cells[beside])) continue;
      cells[beside] = kReached;
      island_cells_.push_back(beside);
    }
  }
  return island_cells_;
}

}  // namespace vardeko::game
