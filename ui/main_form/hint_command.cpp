// Key H and Options > Hint: the next sound step, outlined on the board and
// said in a note by it; a second H on the unchanged position places it.
#include <algorithm>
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
  if (!game_.Can(game::Command::Hint)) return;
  if (game_.HintStands()) {
    const game::Changes changes = game_.TakeStandingHint();
    ClearHint();
    ShowChanges(changes);
    if (changes.solved) OnPuzzleSolved();
    return;
  }
  ClearHint();

  if (game_.HintNeedsCount()) {
    const SolutionCount count = CountInBackground(Model.PuzzleGrid);
    if (count.kind == SolutionKind::Unknown) return;  // cancelled: nothing to say
    game_.SetHintCount(count);
  }

  // The plain rules first, at once; the trial chains only when they find
  // nothing, in the background.
  HintOptions quick;
  quick.max_level = hints::kLastPlainLevel;
  Hint hint = game_.FindHint(quick);
  if (hint.kind == HintKind::NoStep) {
    std::atomic<bool> cancel{false};
    HintOptions full;
    full.cancel = &cancel;
    BusyWindow busy(*window_);
    platform_.GetBackgroundRunner().RunCancellable("Looking for a hint...", kCancelBoxDelay, cancel,
                                                   [&] { hint = game_.FindHint(full); });
  }
  game_.OfferHint(hint);
  const OfferedHint* offer = game_.HintOnOffer();
  if (!offer) return;

  int note_row = 0, note_col = 0;  // under the board, for a hint that names no cell
  if (offer->placeable) {
    for (const HintCell& reason : offer->reasons) DrawCell(reason.row, reason.col);
    DrawCell(offer->cell.row, offer->cell.col);
    ShowCellInView(offer->cell.row, offer->cell.col);
    // Just under the decided cell, or under the lowest cell it follows
    // from, so the note hides none of the outlines.
    int lowest_row = offer->cell.row;
    for (const HintCell& reason : offer->reasons) lowest_row = std::max(lowest_row, reason.row);
    note_row = lowest_row;
    note_col = offer->cell.col;
  }
  window_->GetCanvas().Flush();
  ShowNoteBy(offer->sentence, note_row, note_col);
}

void TMainForm::ClearHint() {
  const std::optional<OfferedHint> withdrawn = game_.WithdrawHint();
  if (!withdrawn) return;
  window_->ShowNote("", 0, 0);
  if (!withdrawn->placeable || withdrawn->board.Rows() != Model.Rows || withdrawn->board.Cols() != Model.Cols) return;
  for (const HintCell& reason : withdrawn->reasons) DrawCell(reason.row, reason.col);
  DrawCell(withdrawn->cell.row, withdrawn->cell.col);
}

bool TMainForm::HintOutlines(int row, int col) const {
  const OfferedHint* offer = game_.HintOnOffer();
  return offer && offer->placeable && offer->cell == HintCell{row, col};
}

void TMainForm::DrawHintOverlay(int row, int col) {
  const OfferedHint* offer = game_.HintOnOffer();
  if (!offer || !offer->placeable) return;
  Color color;
  if (offer->cell == HintCell{row, col}) {
    color = kHintTarget;
  } else {
    bool reason = false;
    for (const HintCell& cell : offer->reasons) reason = reason || cell == HintCell{row, col};
    if (!reason) return;
    color = kHintReason;
  }
  const int s = 20 * CellScale;
  DrawRings(BoardLeft + (col - 1) * s, BoardTop + (row - 1) * s, s, {ColorBlack, color, color, ColorBlack});
}

}  // namespace vardeko::ui
