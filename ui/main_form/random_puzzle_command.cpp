#include <algorithm>
#include <chrono>
#include <random>

#include "game/random_puzzle.h"
#include "ui/main_form/busy_window.h"
#include "ui/main_form/main_form.h"

namespace vardeko::ui {

namespace {

// The dialog's choices are kept in the settings, after their seven lines.
constexpr const char* kRowsKey = "RandomRows";
constexpr const char* kColsKey = "RandomColumns";
constexpr const char* kDifficultyKey = "RandomDifficulty";
constexpr const char* kSymmetricKey = "RandomSymmetric";
constexpr const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// A quick puzzle shows no box at all.
constexpr std::chrono::milliseconds kCancelBoxDelay{700};

int NumberOr(const std::optional<std::string>& text, int fallback, int low, int high) {
  if (!text) return fallback;
  try {
    const int value = std::stoi(*text);
    // Text that is no number, or a number outside low to high, gives the fallback: a stored 60
    // with limits 5 to 50 yields 10 here.
    return value >= low && value <= high ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

void TMainForm::RandomPuzzle1Click() {
  if (!LeavePuzzle()) return;
  RandomPuzzleChoice initial;
  initial.rows = NumberOr(Settings.Extra(kRowsKey), 10, 5, 50);
  initial.cols = NumberOr(Settings.Extra(kColsKey), 10, 5, 50);
  initial.difficulty = 1;
  if (const auto name = Settings.Extra(kDifficultyKey))
    for (int i = 0; i < 3; ++i)
      if (*name == kDifficultyNames[i]) initial.difficulty = i;
  initial.symmetric = Settings.Extra(kSymmetricKey) == std::optional<std::string>("Yes");
  const auto choice = platform_.GetDialogs().AskRandomPuzzle(initial);
  if (!choice) return;
  Settings.SetExtra(kRowsKey, std::to_string(choice->rows));
  Settings.SetExtra(kColsKey, std::to_string(choice->cols));
  Settings.SetExtra(kDifficultyKey, kDifficultyNames[choice->difficulty]);
  Settings.SetExtra(kSymmetricKey, choice->symmetric ? "Yes" : "No");

  game::RandomPuzzleRequest request;
  request.rows = choice->rows;
  request.cols = choice->cols;
  request.difficulty = static_cast<Difficulty>(choice->difficulty);
  request.seed = RandomSeed ? RandomSeed() : std::random_device{}();
  request.symmetry = choice->symmetric ? Symmetry::HalfTurn : Symmetry::None;
  std::atomic<bool> cancel{false};
  GenerateOutcome outcome;
  GenerateProgress progress;
  {
    BusyWindow busy(*window_);
    platform_.GetBackgroundRunner().RunCancellable(
        "Making a puzzle...", kCancelBoxDelay, cancel,
        [&] { outcome = game::MakeRandomPuzzle(request, cancel, &progress); },
        [&progress] { return "try " + std::to_string(std::max(1, progress.attempts.load())); });
  }
  // Either way the puzzle on screen stays.
  if (outcome.status == GenerateStatus::Cancelled) return;
  if (!outcome.made) {
    platform_.GetDialogs().ShowMessage(game::NoRandomPuzzleMessage(request, outcome.attempts));
    return;
  }
  const GeneratedPuzzle& made = *outcome.made;
  ShowChanges(game_.OpenMadePuzzle(made.puzzle, made.solution));
  Say(DifficultyName(made.difficulty));
}

}  // namespace vardeko::ui
