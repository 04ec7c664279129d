// Key H and Options > Hint: the next sound step, outlined on the board and
// said in a note by it; a second H on the unchanged position places it.
// A trial hint says its idea first; each further H shows one more link of
// its chain on the board, and the H after the last link places the mark.
#include <algorithm>
#include <chrono>

#include "solver/hints/hint.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// Trial chains that take longer than this show the Cancel box.
constexpr std::chrono::milliseconds kCancelBoxDelay{1000};

}  // namespace

void TMainForm::Hint1Click() {
  if (!game_.Can(game::Command::Hint)) return;
  if (game_.HintStands()) {
    const OfferedHint& standing = *game_.HintOnOffer();
    if (standing.LinksLeft()) {
      // The link shown before loses its ring to the new one.
      if (standing.links_shown > 0) {
        const HintCell before = standing.chain[standing.links_shown - 1].cell;
        game_.ShowNextHintLink();
        DrawCell(before.row, before.col);
      } else {
        game_.ShowNextHintLink();
      }
      const HintCell shown = standing.chain[standing.links_shown - 1].cell;
      DrawCell(shown.row, shown.col);
      window_->GetCanvas().Flush();
      ShowHintNote(standing);
      return;
    }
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
  if (offer->placeable) {
    DrawHintCells(*offer);
    ShowCellInView(offer->cell.row, offer->cell.col);
  }
  window_->GetCanvas().Flush();
  ShowHintNote(*offer);
}

namespace {

// The cells the hint marks on the board: those it marks now, or also
// those its chain marks later.
std::vector<HintCell> HintCells(const OfferedHint& offer, bool later_links_too) {
  if (!offer.placeable) return {};
  std::vector<HintCell> cells{offer.cell};
  cells.insert(cells.end(), offer.reasons.begin(), offer.reasons.end());
  cells.insert(cells.end(), offer.broken_cells.begin(), offer.broken_cells.end());
  const std::size_t links = later_links_too ? offer.chain.size() : offer.links_shown;
  for (std::size_t k = 0; k < links; ++k) cells.push_back(offer.chain[k].cell);
  return cells;
}

// What the next press of H does, for a hint stepped through.
std::string NextKeyLine(const OfferedHint& offer) {
  if (offer.LinksLeft())
    return "H: step " + std::to_string(offer.links_shown + 1) + " of " + std::to_string(offer.chain.size()) + ".";
  return "H: mark it.";
}

}  // namespace

void TMainForm::ShowHintNote(const OfferedHint& offer) {
  const std::string text = offer.trial ? offer.NoteText() + "\n" + NextKeyLine(offer) : offer.NoteText();
  if (!offer.placeable) {
    ShowNoteBy(text, 0, 0);  // under the board, for a hint that names no cell
    return;
  }
  // Just under the decided cell, or under the lowest cell it follows
  // from; wherever it goes, it covers none of the cells the hint marks
  // (the links still to come may go under it: it moves as they show).
  int lowest_row = offer.cell.row;
  for (const HintCell& reason : offer.reasons) lowest_row = std::max(lowest_row, reason.row);
  ShowNoteBy(text, lowest_row, offer.cell.col, HintCells(offer, false));
}

void TMainForm::DrawHintCells(const OfferedHint& offer) {
  for (const HintCell& cell : HintCells(offer, true)) DrawCell(cell.row, cell.col);
}

void TMainForm::ClearHint() {
  const std::optional<OfferedHint> withdrawn = game_.WithdrawHint();
  if (!withdrawn) return;
  window_->ShowNote("", 0, 0, {});
  if (!withdrawn->placeable || withdrawn->board.Rows() != Model.Rows || withdrawn->board.Cols() != Model.Cols) return;
  DrawHintCells(*withdrawn);
}

}  // namespace vardeko::ui
