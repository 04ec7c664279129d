// The game kept between runs: written whenever the program closes, brought
// back by File > Continue Last Game.
#include "io/kept_game_file.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

constexpr const char* kKeptGameFileName = "lastgame.vdk";

}  // namespace

std::string TMainForm::KeptGamePath() const { return Settings.StartDir + "/" + kKeptGameFileName; }

void TMainForm::KeepGame() {
  // An empty start board would only replace the game kept before it.
  if (Settings.StartDir.empty() || !game_.WorthKeeping()) return;
  WriteKeptGame(game_.Keep(), KeptGamePath());
  kept_game_exists_ = true;
}

void TMainForm::Continue1Click() {
  if (!kept_game_exists_ || !LeavePuzzle()) return;
  // Read whole before anything changes; a fault is reported as any file's.
  const KeptGame kept = ReadKeptGame(KeptGamePath());
  ClearHint();
  ShowChanges(game_.Continue(kept));
}

}  // namespace vardeko::ui
