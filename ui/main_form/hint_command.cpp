// Key H and Options > Hint: the next sound step, outlined on the board and
// said in a note by it; a second H on the unchanged position places it.
#include <chrono>

#include "solver/hints/hint.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// Trial chains that take longer than this show the Cancel box.
constexpr std::chrono::milliseconds kCancelBoxDelay{1000};

// The outlines: the decided cell, and the cells it follows from; each ring
// between dark rings, so it shows on every cell colour.
constexpr Color kHintTarget = MakeColor(230, 0, 200);
constexpr Color kHintReason = MakeColor(0, 190, 230);

}  // namespace

void TMainForm::Hint1Click() {
  if (Mode != PlayMode) return;
  if (hint_shown_ && Model.Board == hint_board_) {
    const bool placeable = hint_placeable_;
    const int row = hint_row_, col = hint_col_;
    const bool land = hint_land_;
    ClearHint();
    if (!placeable) return;
    const game::Changes changes = game_.PlaceMark(row, col, land);
    ShowChanges(changes);
    if (changes.solved) OnPuzzleSolved();
    return;
  }
  ClearHint();

  // The puzzle's count, proved once for each puzzle.
  if (!hint_count_ || hint_count_puzzle_ != Model.PuzzleGrid) {
    const SolutionCount count = CountInBackground(Model.PuzzleGrid);
    if (count.kind == SolutionKind::Unknown) return;  // cancelled: nothing to say
    hint_count_ = count;
    hint_count_puzzle_ = Model.PuzzleGrid;
  }

  // The plain rules first, at once; the trial chains only when they find
  // nothing, in the background.
  HintOptions quick;
  quick.max_level = hints::kLastPlainLevel;
  Hint hint = FindHint(Model.PuzzleGrid, Model.Board, Model.Rows, Model.Cols, *hint_count_, quick);
  if (hint.kind == HintKind::NoStep) {
    std::atomic<bool> cancel{false};
    HintOptions full;
    full.cancel = &cancel;
    BusyWindow busy(*window_);
    platform_.GetBackgroundRunner().RunCancellable("Looking for a hint...", kCancelBoxDelay, cancel, [&] {
      hint = FindHint(Model.PuzzleGrid, Model.Board, Model.Rows, Model.Cols, *hint_count_, full);
    });
  }
  if (hint.kind == HintKind::Unknown) return;

  hint_shown_ = true;
  hint_board_ = Model.Board;
  hint_placeable_ = hint.kind == HintKind::Step || hint.kind == HintKind::Mistake || hint.kind == HintKind::NoStep;
  hint_row_ = hint.step.cell.row;
  hint_col_ = hint.step.cell.col;
  hint_land_ = hint.step.land;
  hint_reasons_.clear();
  if (hint.kind == HintKind::Step)
    for (const HintCell& reason : hint.step.reasons) hint_reasons_.emplace_back(reason.row, reason.col);

  const int s = 20 * CellScale;
  int note_x = BoardLeft, note_y = BoardTop + Model.Rows * s + s + 6;  // under the bookmark buttons
  if (hint_placeable_) {
    for (const auto& [r, c] : hint_reasons_) DrawCell(r, c);
    DrawCell(hint_row_, hint_col_);
    ShowCellInView(hint_row_, hint_col_);
    note_x = BoardLeft + (hint_col_ - 1) * s;
    note_y = BoardTop + hint_row_ * s + 2;  // just under the decided cell
  }
  window_->GetCanvas().Flush();
  window_->ShowNote(hint.sentence, note_x, note_y);
}

void TMainForm::ClearHint() {
  if (!hint_shown_) return;
  hint_shown_ = false;
  window_->ShowNote("", 0, 0);
  if (!hint_placeable_ || hint_board_.Rows() != Model.Rows || hint_board_.Cols() != Model.Cols) return;
  for (const auto& [r, c] : hint_reasons_) DrawCell(r, c);
  DrawCell(hint_row_, hint_col_);
}

void TMainForm::DrawHintOverlay(int row, int col) {
  if (!hint_shown_ || !hint_placeable_) return;
  Color color;
  if (row == hint_row_ && col == hint_col_) {
    color = kHintTarget;
  } else {
    bool reason = false;
    for (const auto& [r, c] : hint_reasons_) reason = reason || (r == row && c == col);
    if (!reason) return;
    color = kHintReason;
  }
  const int s = 20 * CellScale;
  DrawRings(BoardLeft + (col - 1) * s, BoardTop + (row - 1) * s, s, {ColorBlack, color, color, ColorBlack});
}

}  // namespace vardeko::ui
