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

// The outlines: the decided cell, and the cells it follows from; each ring
// between dark rings, so it shows on every cell colour.
constexpr Color kHintTarget = MakeColor(230, 0, 200);
constexpr Color kHintReason = MakeColor(0, 190, 230);
// A trial hint's cells where the supposition breaks a rule.
constexpr Color kHintBroken = MakeColor(230, 30, 30);
// How far a supposed value's colour goes from an empty cell's to its own.
constexpr int kSupposedPercent = 40;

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

bool TMainForm::HintOutlines(int row, int col) const {
  const OfferedHint* offer = game_.HintOnOffer();
  return offer && offer->placeable && offer->cell == HintCell{row, col};
}

namespace {

// A colour a part of the way from `from` to `to`, in hundredths.
Color Mix(Color from, Color to, int percent) {
  const auto mix = [&](int a, int b) { return a + (b - a) * percent / 100; };
  return MakeColor(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

}  // namespace

void TMainForm::DrawSupposedValue(int row, int col, bool land, int number) {
  Canvas& canvas = window_->GetCanvas();
  const int s = 20 * CellScale;
  const int left = BoardLeft + (col - 1) * s;
  const int top = BoardTop + (row - 1) * s;
  // Faint, so that it never looks like a mark the player made.
  const Color faint = Mix(Settings.ColorEmpty, land ? Settings.ColorLand : Settings.ColorWater, kSupposedPercent);
  canvas.SetBrushColor(faint);
  canvas.SetPenColor(faint);
  canvas.Rectangle(left + 1, top + 1, left + s, top + s);
  if (number <= 0) return;
  canvas.SetFontSize(7 * CellScale);
  const std::string digits = std::to_string(number);
  canvas.TextOut(left + (digits.size() > 1 ? 4 : 7) * CellScale, top + 5 * CellScale, digits);
  canvas.SetFontSize(10 * CellScale);
}

void TMainForm::DrawHintOverlay(int row, int col) {
  const OfferedHint* offer = game_.HintOnOffer();
  if (!offer || !offer->placeable) return;
  const HintCell here{row, col};
  const int s = 20 * CellScale;
  const int left = BoardLeft + (col - 1) * s, top = BoardTop + (row - 1) * s;
  const auto in = [&](const std::vector<HintCell>& cells) { return std::find(cells.begin(), cells.end(), here) != cells.end(); };

  if (offer->trial) {
    // The supposed value, the links shown so far in their order, and the
    // cells where the rule breaks; the newest link ringed.
    if (offer->cell == here) DrawSupposedValue(row, col, !offer->land, 0);
    bool newest = false;
    for (std::size_t k = 0; k < offer->links_shown; ++k) {
      if (offer->chain[k].cell != here) continue;
      DrawSupposedValue(row, col, offer->chain[k].land, static_cast<int>(k + 1));
      newest = k + 1 == offer->links_shown;
    }
    if (offer->cell == here) DrawRings(left, top, s, {ColorBlack, kHintTarget, kHintTarget, ColorBlack});
    else if (newest) DrawRings(left, top, s, {ColorBlack, kHintReason, kHintReason, ColorBlack});
    else if (in(offer->broken_cells)) DrawRings(left, top, s, {ColorBlack, kHintBroken, kHintBroken, ColorBlack});
    return;
  }
  Color color;
  if (offer->cell == here) color = kHintTarget;
  else if (in(offer->reasons)) color = kHintReason;
  else return;
  DrawRings(left, top, s, {ColorBlack, color, color, ColorBlack});
}

}  // namespace vardeko::ui
