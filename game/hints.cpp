// Hints: the puzzle's solution count, proved once for each puzzle, and the
// one hint on offer, which stands while the board is the one it was found on.
#include <stdexcept>
#include <utility>

#include "game/game.h"
#include "solver/hints/cell_names.h"

namespace vardeko::game {

bool Game::HintNeedsCount() const { return !hint_count_ || hint_count_puzzle_ != state_.Model.PuzzleGrid; }

void Game::SetHintCount(const SolutionCount& count) {
  if (count.kind == SolutionKind::Unknown) return;  // a stopped count proves nothing
  hint_count_ = count;
  hint_count_puzzle_ = state_.Model.PuzzleGrid;
}

Hint Game::FindHint(const HintOptions& options) const {
  if (!Can(Command::Hint)) {
    // A hint is for play: in Edit mode there is no position to help with.
    Hint none;
    none.kind = HintKind::Unknown;
    return none;
  }
  if (HintNeedsCount()) throw std::logic_error("FindHint before the puzzle's count is set");
  return vardeko::FindHint(state_.Model.PuzzleGrid, state_.Model.Board, state_.Model.Rows, state_.Model.Cols, *hint_count_, options);
}

void Game::OfferHint(const Hint& hint) {
  offered_hint_.reset();
  if (hint.kind == HintKind::Unknown) return;
  OfferedHint offer;
  // A step, a mistake and a cell of the solution where no rule decides one
  // all name a cell and its value; the other kinds only say something.
  offer.placeable = hint.kind == HintKind::Step || hint.kind == HintKind::Mistake || hint.kind == HintKind::NoStep;
  offer.cell = hint.step.cell;
  offer.land = hint.step.land;
  if (hint.kind == HintKind::Step && hints::IsTrial(hint.step.rule)) {
    // The chain's cells show one by one as the player steps through it.
    offer.trial = true;
    for (const HintStep& link : hint.step.chain) offer.chain.push_back({link.cell, link.land, link.sentence});
    offer.broken = hint.step.broken;
    offer.broken_cells = hint.step.broken_cells;
  } else if (hint.kind == HintKind::Step) {
    offer.reasons = hint.step.reasons;
  }
  offer.sentence = hint.sentence;
  offer.board = state_.Model.Board;
  offered_hint_ = std::move(offer);
}

namespace {

const char* ValueWord(bool land) { return land ? "land" : "water"; }

}  // namespace

std::string OfferedHint::NoteText() const {
  if (!trial) return sentence;
  const std::string name = hints::CellName(cell.row, cell.col);
  const std::string conclusion = name + " is " + ValueWord(land) + ".";
  if (links_shown == 0) {
    std::string idea = "Suppose " + name + " were " + ValueWord(!land) + "; then " + broken + ".";
    return chain.empty() ? idea + " So " + conclusion : idea;
  }
  std::string text = std::to_string(links_shown) + ". " + chain[links_shown - 1].sentence;
  if (links_shown == chain.size()) text += " Then " + broken + ", so " + conclusion;
  return text;
}

bool Game::ShowNextHintLink() {
  if (!HintStands() || !offered_hint_->LinksLeft()) return false;
  ++offered_hint_->links_shown;
  return true;
}

bool Game::HintStands() const { return offered_hint_ && offered_hint_->board == state_.Model.Board; }

Changes Game::TakeStandingHint() {
  if (!HintStands() || !offered_hint_->placeable) return {};
  return PlaceMark(offered_hint_->cell.row, offered_hint_->cell.col, offered_hint_->land);
}

std::optional<OfferedHint> Game::WithdrawHint() {
  std::optional<OfferedHint> withdrawn = std::move(offered_hint_);
  offered_hint_.reset();
  return withdrawn;
}

}  // namespace vardeko::game
