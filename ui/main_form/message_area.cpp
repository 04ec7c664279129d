// The status bar's message area: what the window last said, until the next
// press or key, and otherwise the play time of the puzzle.
#include <cstdio>

#include "ui/main_form/main_form.h"

namespace vardeko::ui {

std::string PlayTimeText(std::chrono::milliseconds time) {
  const long long seconds = time.count() / 1000;
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

void TMainForm::Say(const std::string& text) {
  said_ = text;
  ShowMessageArea();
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
