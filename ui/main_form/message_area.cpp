// The status bar's message area: what the window last said, until the next
// press or key, and otherwise the play time of the puzzle.
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

void TMainForm::Say(const std::string& text) {
  said_ = text;
  if (said_note_shown_) {
    said_note_shown_ = false;
    if (!game_.HintOnOffer()) window_->ShowNote("", 0, 0, {});
  }
  ShowMessageArea();
}

void TMainForm::SayBy(const std::string& text, int row, int col) {
  Say(text);
  // The message area of a small window holds only the start of a sentence:
  // the note, which wraps inside the window, says it whole by the cell.
  ShowNoteBy(text, row, col, {HintCell{row, col}});
  said_note_shown_ = true;
}

void TMainForm::ShowNoteBy(const std::string& text, int row, int col, const std::vector<HintCell>& keep_clear) {
  const int s = 20 * CellScale;
  std::vector<NoteBox> boxes;
  for (const HintCell& cell : keep_clear)
    if (cell.row > 0) boxes.push_back({BoardLeft + (cell.col - 1) * s, BoardTop + (cell.row - 1) * s, s, s});
  if (row > 0) window_->ShowNote(text, BoardLeft + (col - 1) * s, BoardTop + row * s + 2, boxes);
  else window_->ShowNote(text, BoardLeft, BoardTop + Model.Rows * s + s + 6, boxes);  // under the bookmark buttons
}

void TMainForm::ShowMessageArea() {
  if (!said_.empty()) StatusBar->SetMessage(said_);
  else StatusBar->SetMessage(game_.Timed() ? PlayTimeText(game_.PlayTime()) : "");
}

void TMainForm::TickPlayTime() {
  if (said_.empty()) ShowMessageArea();
  // Next when the shown second changes.
  const auto into_second = static_cast<int>(game_.PlayTime().count() % 1000);
  window_->RunLater(1000 - into_second, [this] { TickPlayTime(); });
}

}  // namespace vardeko::ui
