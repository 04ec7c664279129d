#include "game/game.h"

#include <algorithm>

#include "io/puzzle_file.h"

namespace vardeko::game {

namespace {

Changes Paint(Changes::Paint paint, int row = 0, int col = 0) {
  Changes changes;
  changes.paint = paint;
  changes.row = row;
  changes.col = col;
  return changes;
}

}  // namespace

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

bool Game::Timed() const {
  const CellGrid& puzzle = state_.Model.PuzzleGrid;
  return state_.Mode == PlayMode && std::any_of(puzzle.data(), puzzle.data() + puzzle.size(), IsClue);
}

void Game::UpdateClock() { clock_.Run(player_present_ && !finished_ && Timed(), now_()); }

void Game::SetPlayerPresent(bool present) {
  player_present_ = present;
  UpdateClock();
}

Changes Game::ResumeProgress(const CellGrid& progress) {
  BoardModel& model = state_.Model;
  if (state_.Mode != PlayMode || progress.Rows() != model.Rows || progress.Cols() != model.Cols) return {};
  for (int r = 1; r <= model.Rows; ++r)
    for (int c = 1; c <= model.Cols; ++c) {
      const Cell fixed = model.PuzzleGrid[r][c];
      const Cell kept = progress[r][c];
      if (IsClue(fixed) || fixed == Border ? kept != fixed : !(kept == Empty || kept == Water || kept == Land))
        return {};
    }
  EndDrag();
  for (int r = 1; r <= model.Rows; ++r) std::copy_n(progress[r] + 1, model.Cols, model.Board[r] + 1);
  history_.Clear();
  offered_hint_.reset();
  UpdateIslandStatus();
  return Paint(Changes::Paint::Board);
}

bool Game::WorthKeeping() const {
  const BoardModel& model = state_.Model;
  const auto blank = [](const CellGrid& grid) {
    return std::all_of(grid.data(), grid.data() + grid.size(), [](Cell cell) { return cell == Empty; });
  };
  return state_.HasSolution || !blank(model.Board) || !blank(model.PuzzleGrid);
}

KeptGame Game::Keep() const {
  const BoardModel& model = state_.Model;
  KeptGame kept;
  kept.position.Rows = model.Rows;
  kept.position.Cols = model.Cols;
  kept.position.Puzzle = model.PuzzleGrid;
  if (state_.HasSolution) kept.position.Solution = model.SolutionGrid;
  kept.position.Progress = model.Board;
  kept.mode = state_.Mode;
  // A name no line can hold is not kept.
  const bool one_line = state_.FileName.find_first_of("\r\n") == std::string::npos;
  kept.file_name = one_line ? state_.FileName : NoFileName;
  kept.changed = PuzzleChanged() || !one_line;
  kept.bookmark = model.CopyGrid;
  kept.play_milliseconds = PlayTime().count();
  kept.finished = finished_;
  return kept;
}

Changes Game::Continue(const KeptGame& kept) {
  BoardModel& model = state_.Model;
  const PuzzleFileContents& position = kept.position;
  model.FreeGrids();
  model.Rows = position.Rows;
  model.Cols = position.Cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(position.Puzzle);
  if (position.Progress) model.Board.CopyFrom(*position.Progress);
  else model.RestorePuzzle();
  state_.HasSolution = position.Solution.has_value();
  if (position.Solution) model.SolutionGrid.CopyFrom(*position.Solution);
  state_.Mode = kept.mode == EditMode ? EditMode : PlayMode;
  state_.FileName = kept.file_name.empty() ? NoFileName : kept.file_name;
  offered_hint_.reset();
  StartFresh();
  if (kept.bookmark.Rows() == model.Rows && kept.bookmark.Cols() == model.Cols) model.CopyGrid.CopyFrom(kept.bookmark);
  if (kept.changed) {
    // Unsaved then, unsaved now: closing asks again.
    saved_puzzle_ = CellGrid(model.Rows, model.Cols);
    saved_has_solution_ = false;
  }
  finished_ = kept.finished;
  clock_.Reset(std::chrono::milliseconds(kept.play_milliseconds));
  UpdateClock();
  return NewPuzzleChanges(true);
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


Changes Game::Press(game::Press button, Modifiers modifiers, int row, int col) {
  EndDrag();
  if (state_.Mode == EditMode) return EditPress(button, modifiers, row, col);
  const Cell before = state_.Model.Board[row][col];
  const Changes changes = PlayPress(button, row, col);
  if (button == game::Press::Middle || IsClue(before) || before == Border) return changes;
  // The press starts a drag that does to every cell what it did here.
  drag_.active = true;
  drag_.last_index = state_.Model.Board.Index(row, col);
  if (before == Empty) {
    drag_.mark = button == game::Press::Left ? Land : Water;
  } else {
    drag_.mark = Empty;
    drag_.clears = before;
  }
  if (changes.refusal.empty() && !changes.solved) {
    drag_.has_step = true;
    drag_.step_serial = history_.TopSerial();
  }
  if (changes.solved) EndDrag();
  return changes;
}

Changes Game::DragOver(int row, int col) {
  BoardModel& model = state_.Model;
  if (!drag_.active || state_.Mode != PlayMode || row < 1 || col < 1 || row > model.Rows || col > model.Cols)
    return {};
  const int index = model.Board.Index(row, col);
  if (index == drag_.last_index) return {};
  drag_.last_index = index;
  const Cell before = model.Board[row][col];
  model.Solved = 0;
  if (drag_.mark == Empty) {
    if (before != drag_.clears) return {};
    model.Board[row][col] = Empty;
    if (before == Land) UpdateIslandStatus();
  } else {
    if (before != Empty || !TryMark(row, col, drag_.mark)) return {};
  }
  Changes changes = MarkPaint(row, col, before);
  changes.solved = model.Solved != 0;
  RecordMark(index, before);
  drag_.has_step = true;
  drag_.step_serial = history_.TopSerial();
  if (changes.solved) EndDrag();
  return changes;
}

bool Game::TryMark(int row, int col, Cell mark) {
  BoardModel& model = state_.Model;
  model.Board[row][col] = mark;
  if (!model.CheckPosition(model.Rows, model.Cols, model.Board)) {
    model.Board[row][col] = Empty;
    return false;
  }
  if (mark == Land) UpdateIslandStatus();
  return true;
}

Changes Game::MarkPaint(int row, int col, Cell before) const {
  const Cell now = state_.Model.Board[row][col];
  if (now == Land) return Paint(Changes::Paint::Island, row, col);
  if (before == Land) return Paint(Changes::Paint::ClearedLand, row, col);
  return Paint(Changes::Paint::Cell, row, col);
}

Changes Game::PlayPress(game::Press button, int row, int col) {
  if (button == game::Press::Middle) return {};
  state_.Model.Solved = 0;  // set again below only by this press's check
  const int index = state_.Model.Board.Index(row, col);
  const Cell before = state_.Model.Board[row][col];
  if (before == Land) {
    state_.Model.Board[row][col] = Empty;
    UpdateIslandStatus();
  } else if (before == Water) {
    state_.Model.Board[row][col] = Empty;
  } else if (before == Empty) {
    if (!TryMark(row, col, button == game::Press::Left ? Land : Water)) {
      Changes refused;
      refused.row = row;
      refused.col = col;
      state_.Model.Board[row][col] = button == game::Press::Left ? Land : Water;
      refused.refusal = WhyRefused(row, col);
      state_.Model.Board[row][col] = Empty;  // nothing changes but the word
      return refused;
    }
  } else {
    return {};  // Border and clue cells do not change in Play mode
  }
  Changes changes = MarkPaint(row, col, before);
  changes.solved = state_.Model.Solved != 0;
  RecordMark(index, before);
  return changes;
}

Changes Game::EditPress(game::Press button, Modifiers modifiers, int row, int col) {
  Cell& cell = state_.Model.Board[row][col];
  const Cell before = cell;
  const bool had_solution = state_.HasSolution;
  if (modifiers.ctrl && button != game::Press::Middle) {
    cell = cell == Border ? Empty : Border;
  } else {
    const CellGrid& board = state_.Model.Board;
    if (IsClue(board[row + 1][col]) || IsClue(board[row - 1][col]) || IsClue(board[row][col + 1]) ||
        IsClue(board[row][col - 1]))
      return {};  // no number is ever placed next to a clue
    if (button == game::Press::Middle) return {};
    const int step = (modifiers.shift ? 10 : 1) * (button == game::Press::Left ? 1 : -1);
    cell = std::clamp(cell + step, 0, MaxClue);
  }
  if (cell == before) return {};
  state_.Model.ComputeIslandStatus(state_.Model.Rows, state_.Model.Cols, state_.Model.Board, state_.Model.StatusGrid);
  history_.BeginStep();
  history_.AddChange(StepGrid::Board, state_.Model.Board.Index(row, col), before, cell);
  // A solution found by Check Puzzle belongs to the puzzle as it was; the
  // step keeps it, so undo brings back that puzzle with its own solution.
  if (state_.HasSolution) {
    const CellGrid solution = state_.Model.SolutionGrid;
    ForgetSolution();
    history_.AddGridChanges(StepGrid::Solution, solution, state_.Model.SolutionGrid);
  }
  history_.EndStep(state_.Mode, had_solution, state_.HasSolution);
  return Paint(Changes::Paint::Cell, row, col);
}

Changes Game::PlaceMark(int row, int col, bool land) {
  EndDrag();
  Cell& cell = state_.Model.Board[row][col];
  const Cell before = cell;
  if (state_.Mode != PlayMode || IsClue(before) || before == Border) return {};
  cell = land ? Land : Water;
  if (cell == before) return {};
  // A complete, correct board counts as solved, as after a press.
  state_.Model.Solved = 0;
  state_.Model.CheckPosition(state_.Model.Rows, state_.Model.Cols, state_.Model.Board);
  UpdateIslandStatus();
  Changes changes = MarkPaint(row, col, before);
  changes.solved = state_.Model.Solved != 0;
  RecordMark(state_.Model.Board.Index(row, col), before);
  return changes;
}

Changes Game::Restart() {
  if (!Can(Command::Restart)) return {};
  return WholeBoardStep(BoardAfter::Puzzle, [this] {
    state_.Model.RestorePuzzle();
    state_.Model.CopyBoard();
    return Paint(Changes::Paint::Board);
  });
}

Changes Game::ShowSolution() {
  // In Edit mode the solution's marks would become part of the puzzle.
  if (!Can(Command::ShowSolution)) return {};
  return WholeBoardStep(BoardAfter::Solution, [this] {
    state_.Model.LoadSolution();
    return Paint(Changes::Paint::Board);
  });
}

void Game::CopyBookmark() { state_.Model.CopyBoard(); }

Changes Game::PasteBookmark() {
  return WholeBoardStep(BoardAfter::Recorded, [this] {
    if (state_.Mode == EditMode) ForgetSolution();  // a checked solution fits only the puzzle it was found for
    state_.Model.PasteBoard();
    return Paint(Changes::Paint::Board);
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
    return Paint(Changes::Paint::Board);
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

Changes Game::OpenFile(const std::string& path) {
  // The whole file is read and checked before anything changes.
  TextLines lines;
  lines.LoadFromFile(path);
  const PuzzleReadResult result = ReadPuzzleLines(lines);

  state_.HasSolution = 0;
  state_.Mode = PlayMode;
  state_.SaveMemo = std::move(lines);
  // Rows and Cols never disagree with the grids, even while a message box
  // lets the window repaint.
  state_.Model.FreeGrids();
  state_.Model.Rows = result.contents ? result.contents->Rows : result.bad_clue->Rows;
  state_.Model.Cols = result.contents ? result.contents->Cols : result.bad_clue->Cols;
  state_.Model.AllocateGrids();
  history_.Clear();
  offered_hint_.reset();
  if (!result.contents) {
    UpdateIslandStatus();
    Changes changes;
    changes.new_puzzle = true;
    changes.bad_clue = true;
    return changes;
  }

  const PuzzleFileContents& file = *result.contents;
  state_.Model.PuzzleGrid.CopyFrom(file.Puzzle);
  if (file.Solution) {
    state_.Model.SolutionGrid.CopyFrom(*file.Solution);
    state_.HasSolution = 1;
  }
  if (file.Progress) state_.Model.Board.CopyFrom(*file.Progress);
  else state_.Model.RestorePuzzle();
  state_.FileName = path;
  StartFresh();
  return NewPuzzleChanges(true);
}

Changes Game::FinishBadClue() {
  state_.Model.FreeGrids();
  state_.Model.AllocateGrids();
  state_.FileName = NoFileName;
  state_.HasSolution = 0;
  StartFresh();
  // The window keeps its old size.
  return NewPuzzleChanges(false);
}

Changes Game::NewPuzzle(int rows, int cols) {
  state_.Model.FreeGrids();
  state_.Model.Rows = rows;
  state_.Model.Cols = cols;
  EnterEditMode();
  state_.Model.AllocateGrids();
  offered_hint_.reset();
  StartFresh();
  return NewPuzzleChanges(true);
}

Changes Game::OpenMadePuzzle(const CellGrid& puzzle, const CellGrid& solution) {
  state_.Model.FreeGrids();
  state_.Model.Rows = puzzle.Rows();
  state_.Model.Cols = puzzle.Cols();
  state_.Model.AllocateGrids();
  state_.Model.PuzzleGrid.CopyFrom(puzzle);
  state_.Model.SolutionGrid.CopyFrom(solution);
  state_.Model.RestorePuzzle();
  state_.Mode = PlayMode;
  state_.HasSolution = 1;
  state_.FileName = NoFileName;
  offered_hint_.reset();
  StartFresh();
  // Nothing of it is saved yet: closing asks.
  saved_has_solution_ = false;
  saved_puzzle_ = CellGrid(state_.Model.Rows, state_.Model.Cols);
  return NewPuzzleChanges(true);
}

void Game::WritePuzzleFile(bool with_progress) {
  BoardModel& model = state_.Model;
  WritePuzzleLines(state_.SaveMemo, model.Rows, model.Cols, model.PuzzleGrid,
                   state_.HasSolution ? &model.SolutionGrid : nullptr, with_progress ? &model.Board : nullptr);
  state_.SaveMemo.SaveToFile(state_.FileName);
  MarkSaved();
}

Changes Game::SaveAs(const std::string& path, bool with_progress) {
  // On closing in Edit mode, the puzzle being made is what is saved.
  if (state_.Mode == EditMode) state_.Model.StorePuzzle();
  state_.FileName = path;
  WritePuzzleFile(with_progress);
  Changes changes;
  changes.caption = true;
  return changes;
}

Changes Game::Save() { return SaveAs(state_.FileName); }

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
