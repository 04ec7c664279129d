// Puzzles in and out: files read and written, a new, made or kept game put
// in place of the old one, and the marks a puzzle was left with.
#include <algorithm>

#include "game/game.h"
#include "io/puzzle_file.h"

namespace vardeko::game {

Changes Game::OpenFile(const std::string& path) {
  // The whole file is read and checked before anything changes.
  TextLines lines;
  lines.LoadFromFile(path);
  const PuzzleReadResult result = ReadPuzzleLines(lines);

  state_.Mode = PlayMode;
  state_.SaveMemo = std::move(lines);
  if (!result.contents) {
    // Rows and Cols never disagree with the grids, even while a message
    // box lets the window repaint.
    state_.HasSolution = 0;
    BoardModel& model = state_.Model;
    model.FreeGrids();
    model.Rows = result.bad_clue->Rows;
    model.Cols = result.bad_clue->Cols;
    model.AllocateGrids();
    history_.Clear();
    offered_hint_.reset();
    UpdateIslandStatus();
    Changes changes;
    changes.new_puzzle = true;
    changes.bad_clue = true;
    return changes;
  }
  PutPosition(*result.contents);
  state_.FileName = path;
  StartFresh();
  return NewPuzzleChanges(true);
}

void Game::PutPosition(const PuzzleFileContents& position) {
  BoardModel& model = state_.Model;
  model.FreeGrids();
  model.Rows = position.Rows;
  model.Cols = position.Cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(position.Puzzle);
  state_.HasSolution = position.Solution.has_value();
  if (position.Solution) model.SolutionGrid.CopyFrom(*position.Solution);
  if (position.Progress) model.Board.CopyFrom(*position.Progress);
  else model.RestorePuzzle();
}

void Game::MarkUnsaved() {
  saved_puzzle_ = CellGrid(state_.Model.Rows, state_.Model.Cols);
  saved_has_solution_ = false;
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
  StartFresh();
  return NewPuzzleChanges(true);
}

Changes Game::OpenMadePuzzle(const CellGrid& puzzle, const CellGrid& solution) {
  PutPosition({puzzle.Rows(), puzzle.Cols(), puzzle, solution, std::nullopt});
  state_.Mode = PlayMode;
  state_.FileName = NoFileName;
  StartFresh();
  MarkUnsaved();  // nothing of it is saved yet: closing asks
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

Changes Game::ResumeProgress(const CellGrid& progress) {
  BoardModel& model = state_.Model;
  if (state_.Mode != PlayMode || progress.Rows() != model.Rows || progress.Cols() != model.Cols) return {};
  for (int r = 1; r <= model.Rows; ++r)
    for (int c = 1; c <= model.Cols; ++c) {
      const Cell fixed = model.PuzzleGrid[r][c];
      const Cell kept = progress[r][c];
      if (IsClue(fixed) || fixed == Border ? kept != fixed : !PackedMarks::IsMark(kept))
        return {};
    }
  EndDrag();
  for (int r = 1; r <= model.Rows; ++r) std::copy_n(progress[r] + 1, model.Cols, model.Board[r] + 1);
  history_.Clear();
  offered_hint_.reset();  // found on the board as it was opened
  UpdateIslandStatus();
  return Changes::Of(Changes::Paint::Board);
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
  PutPosition(kept.position);
  state_.Mode = kept.mode == EditMode ? EditMode : PlayMode;
  state_.FileName = kept.file_name.empty() ? NoFileName : kept.file_name;
  StartFresh();
  if (kept.bookmark.Rows() == model.Rows && kept.bookmark.Cols() == model.Cols) model.CopyGrid.CopyFrom(kept.bookmark);
  if (kept.changed) MarkUnsaved();  // unsaved then, unsaved now: closing asks again
  finished_ = kept.finished;
  clock_.Reset(std::chrono::milliseconds(kept.play_milliseconds));
  UpdateClock();
  return NewPuzzleChanges(true);
}

}  // namespace vardeko::game
