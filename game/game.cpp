#include "game/game.h"

#include <algorithm>

#include "io/puzzle_file.h"

namespace vardeko::game {

void Game::Start(int rows, int cols) {
  Model.FreeGrids();
  Model.Rows = rows;
  Model.Cols = cols;
  Model.AllocateGrids();
  Mode = PlayMode;
  FileName = NoFileName;
  HasSolution = 0;
  SaveProgressFlag = 0;
  history_.Clear();
  MarkSaved();
}

void Game::StartFresh() {
  history_.Clear();
  // The bookmark belongs to this puzzle from the start, so P can never
  // bring back a position of another one.
  Model.CopyGrid.CopyFrom(Model.PuzzleGrid);
  MarkSaved();
}

CellGrid Game::CurrentPuzzle() const {
  CellGrid puzzle = Mode == EditMode ? Model.Board : Model.PuzzleGrid;
  for (std::size_t i = 0; i < puzzle.size(); ++i) {
    Cell& cell = puzzle.data()[i];
    if (!IsClue(cell) && cell != Border) cell = Empty;
  }
  return puzzle;
}

void Game::MarkSaved() {
  saved_puzzle_ = CurrentPuzzle();
  saved_has_solution_ = HasSolution;
  saved_solution_ = Model.SolutionGrid;
}

bool Game::PuzzleChanged() const {
  if (CurrentPuzzle() != saved_puzzle_) return true;
  return HasSolution && (!saved_has_solution_ || Model.SolutionGrid != saved_solution_);
}

void Game::StoreEditedPuzzle() {
  if (Mode == EditMode) Model.StorePuzzle();
}

void Game::RecordMark(int index, Cell before) {
  const bool had_solution = HasSolution;
  history_.BeginStep();
  history_.AddChange(StepGrid::Board, index, before, Model.Board.data()[index]);
  // The finished position becomes the stored solution in the same step, so
  // that undo and redo take it back and bring it again with the mark.
  if (Model.Solved) {
    history_.AddGridChanges(StepGrid::Solution, Model.SolutionGrid, Model.Board);
    Model.StoreSolution();
    HasSolution = 1;
  }
  history_.EndStep(Mode, had_solution, HasSolution);
}

template <typename Change>
Changes Game::WholeBoardStep(BoardAfter board_after, Change change) {
  const CellGrid board = Model.Board;
  const CellGrid solution = Model.SolutionGrid;
  const bool had_solution = HasSolution;
  const Changes changes = change();
  history_.BeginStep();
  // The puzzle and the solution stay as they are while steps of Play mode
  // stand; steps of Edit mode keep their board whole.
  history_.AddBoardChanges(board, Model.Board, Mode == PlayMode ? board_after : BoardAfter::Recorded);
  history_.AddGridChanges(StepGrid::Solution, solution, Model.SolutionGrid);
  history_.EndStep(Mode, had_solution, HasSolution, changes.paint == Changes::Paint::Board);
  return changes;
}

namespace {

Changes Paint(Changes::Paint paint, int row = 0, int col = 0) {
  Changes changes;
  changes.paint = paint;
  changes.row = row;
  changes.col = col;
  return changes;
}

}  // namespace

Changes Game::Press(game::Press button, Modifiers modifiers, int row, int col) {
  return Mode == PlayMode ? PlayPress(button, row, col) : EditPress(button, modifiers, row, col);
}

Changes Game::PlayPress(game::Press button, int row, int col) {
  if (button == game::Press::Middle) return {};
  Model.Solved = 0;  // set again below only by this press's check
  const int index = Model.Board.Index(row, col);
  Cell& cell = Model.Board[row][col];
  const Cell before = cell;
  Changes changes;
  if (cell == Land) {
    changes = ClearLand(row, col);
  } else if (cell == Water) {
    cell = Empty;
    changes = Paint(Changes::Paint::Cell, row, col);
  } else if (cell == Empty) {
    cell = button == game::Press::Left ? Land : Water;
    if (!Model.CheckPosition(Model.Rows, Model.Cols, Model.Board)) {
      cell = Empty;  // refused without a word
      return {};
    }
    if (button == game::Press::Left) {
      Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
      changes = Paint(Changes::Paint::Island, row, col);
    } else {
      changes = Paint(Changes::Paint::Cell, row, col);
    }
  } else {
    return {};  // Border and clue cells do not change in Play mode
  }
  changes.solved = Model.Solved != 0;
  RecordMark(index, before);
  return changes;
}

Changes Game::ClearLand(int row, int col) {
  Model.Board[row][col] = Empty;
  Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
  return Paint(Changes::Paint::ClearedLand, row, col);
}

Changes Game::EditPress(game::Press button, Modifiers modifiers, int row, int col) {
  Cell& cell = Model.Board[row][col];
  const Cell before = cell;
  const bool had_solution = HasSolution;
  if (modifiers.ctrl && button != game::Press::Middle) {
    cell = cell == Border ? Empty : Border;
  } else {
    const CellGrid& board = Model.Board;
    if (IsClue(board[row + 1][col]) || IsClue(board[row - 1][col]) || IsClue(board[row][col + 1]) ||
        IsClue(board[row][col - 1]))
      return {};  // no number is ever placed next to a clue
    if (button == game::Press::Middle) return {};
    const int step = (modifiers.shift ? 10 : 1) * (button == game::Press::Left ? 1 : -1);
    cell = std::clamp(cell + step, 0, MaxClue);
  }
  if (cell == before) return {};
  Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
  history_.BeginStep();
  history_.AddChange(StepGrid::Board, Model.Board.Index(row, col), before, cell);
  // A solution found by Check Puzzle belongs to the puzzle as it was; the
  // step keeps it, so undo brings back that puzzle with its own solution.
  if (HasSolution) {
    const CellGrid solution = Model.SolutionGrid;
    ForgetSolution();
    history_.AddGridChanges(StepGrid::Solution, solution, Model.SolutionGrid);
  }
  history_.EndStep(Mode, had_solution, HasSolution);
  return Paint(Changes::Paint::Cell, row, col);
}

Changes Game::PlaceMark(int row, int col, bool land) {
  Cell& cell = Model.Board[row][col];
  const Cell before = cell;
  if (Mode != PlayMode || IsClue(before) || before == Border) return {};
  cell = land ? Land : Water;
  if (cell == before) return {};
  // A complete, correct board counts as solved, as after a press.
  Model.Solved = 0;
  Model.CheckPosition(Model.Rows, Model.Cols, Model.Board);
  Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
  Changes changes = Paint(land || before == Land ? Changes::Paint::ClearedLand : Changes::Paint::Cell, row, col);
  if (land) changes.paint = Changes::Paint::Island;
  changes.solved = Model.Solved != 0;
  RecordMark(Model.Board.Index(row, col), before);
  return changes;
}

Changes Game::Restart() {
  return WholeBoardStep(BoardAfter::Puzzle, [this] {
    Model.RestorePuzzle();
    Model.CopyBoard();
    return Paint(Changes::Paint::Board);
  });
}

Changes Game::ShowSolution() {
  // In Edit mode the solution's marks would become part of the puzzle.
  if (Mode != PlayMode || !HasSolution) return {};
  return WholeBoardStep(BoardAfter::Solution, [this] {
    Model.LoadSolution();
    return Paint(Changes::Paint::Board);
  });
}

void Game::CopyBookmark() { Model.CopyBoard(); }

Changes Game::PasteBookmark() {
  return WholeBoardStep(BoardAfter::Recorded, [this] {
    if (Mode == EditMode) ForgetSolution();  // a checked solution fits only the puzzle it was found for
    Model.PasteBoard();
    return Paint(Changes::Paint::Board);
  });
}

// Without a stored solution the grid is blank, so that nothing of an old
// solution is left for a step to bring back over another puzzle.
void Game::ForgetSolution() {
  HasSolution = 0;
  Model.SolutionGrid.Fill(Empty);
}

void Game::EnterEditMode() {
  Mode = EditMode;
  ForgetSolution();
  FileName = NoFileName;
}

Changes Game::ToggleMode() {
  if (Mode == PlayMode) {
    for (int r = 1; r <= Model.Rows; ++r)
      for (int c = 1; c <= Model.Cols; ++c) {
        Cell& cell = Model.Board[r][c];
        if (cell <= 0 && cell != Border) cell = Empty;
      }
    Model.ComputeIslandStatus(Model.Rows, Model.Cols, Model.Board, Model.StatusGrid);
    EnterEditMode();
    // The marks are gone, and with them what the play steps changed; the
    // edits made before stand and can still be undone.
    history_.DropUndoStepsOfMode(PlayMode);
    Changes changes = Paint(Changes::Paint::EveryCell);
    changes.caption = true;
    return changes;
  }
  Mode = PlayMode;
  Model.StorePuzzle();
  // The bookmark starts at the new puzzle's start, as after opening one, so
  // P cannot bring back the clues of the puzzle before the edit.
  Model.CopyGrid.CopyFrom(Model.PuzzleGrid);
  history_.DropRedo();
  return {};
}

Changes Game::RunSolver(SolverCommand command, SolverHost& host) {
  return WholeBoardStep(BoardAfter::Recorded, [&] {
    RunCheckedSolverCommand(command, Model, host);
    return Paint(Changes::Paint::Board);
  });
}

Changes Game::StoreCheckedSolution(const CellGrid& solution) {
  return WholeBoardStep(BoardAfter::Recorded, [&] {
    Model.SolutionGrid.CopyFrom(solution);
    HasSolution = 1;
    return Changes{};
  });
}

Game::OpenResult Game::OpenFile(const std::string& path) {
  // The whole file is read and checked before anything changes.
  TextLines lines;
  lines.LoadFromFile(path);
  const PuzzleReadResult result = ReadPuzzleLines(lines);

  HasSolution = 0;
  Mode = PlayMode;
  SaveMemo = std::move(lines);
  // Rows and Cols never disagree with the grids, even while a message box
  // lets the window repaint.
  Model.FreeGrids();
  Model.Rows = result.contents ? result.contents->Rows : result.bad_clue->Rows;
  Model.Cols = result.contents ? result.contents->Cols : result.bad_clue->Cols;
  Model.AllocateGrids();
  history_.Clear();
  if (!result.contents) return OpenResult::BadClue;

  const PuzzleFileContents& file = *result.contents;
  Model.PuzzleGrid.CopyFrom(file.Puzzle);
  if (file.Solution) {
    Model.SolutionGrid.CopyFrom(*file.Solution);
    HasSolution = 1;
  }
  if (file.Progress) Model.Board.CopyFrom(*file.Progress);
  else Model.RestorePuzzle();
  FileName = path;
  StartFresh();
  return OpenResult::Opened;
}

void Game::FinishBadClue() {
  Model.FreeGrids();
  Model.AllocateGrids();
  FileName = NoFileName;
  HasSolution = 0;
  StartFresh();
}

void Game::NewPuzzle(int rows, int cols) {
  Model.FreeGrids();
  Model.Rows = rows;
  Model.Cols = cols;
  EnterEditMode();
  Model.AllocateGrids();
  StartFresh();
}

void Game::OpenMadePuzzle(const CellGrid& puzzle, const CellGrid& solution) {
  Model.FreeGrids();
  Model.Rows = puzzle.Rows();
  Model.Cols = puzzle.Cols();
  Model.AllocateGrids();
  Model.PuzzleGrid.CopyFrom(puzzle);
  Model.SolutionGrid.CopyFrom(solution);
  Model.RestorePuzzle();
  Mode = PlayMode;
  HasSolution = 1;
  FileName = NoFileName;
  StartFresh();
  // Nothing of it is saved yet: closing asks.
  saved_has_solution_ = false;
  saved_puzzle_ = CellGrid(Model.Rows, Model.Cols);
}

void Game::WritePuzzleFile() {
  WritePuzzleLines(SaveMemo, Model.Rows, Model.Cols, Model.PuzzleGrid, HasSolution ? &Model.SolutionGrid : nullptr,
                   SaveProgressFlag ? &Model.Board : nullptr);
  SaveMemo.SaveToFile(FileName);
  MarkSaved();
}

}  // namespace vardeko::game
