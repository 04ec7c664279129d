#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "ui/main_form/main_form.h"
#include "tests/game/game_test_access.h"
#include "ui/qt/qt_main_window.h"
#include "ui/qt/qt_platform.h"

namespace vardeko::ui::testing {

// Answers the program's dialogs from a script and records what they said.
class ScriptedDialogs : public Dialogs {
 public:
  std::deque<bool> ok_cancel_answers;                 // default: Cancel
  std::deque<std::optional<std::string>> file_answers;  // default: cancelled
  std::vector<std::string> messages;
  std::vector<std::string> ok_cancel_texts;
  std::vector<std::string> ok_cancel_captions;
  std::vector<std::string> error_reports;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool MessageBoxOkCancel(const std::string& text, const std::string& caption) override;
  void ShowErrorReport(const std::string& text) override { error_reports.push_back(text); }
  // The Random Puzzle dialog: answers (default cancelled) and what it showed.
  std::deque<std::optional<RandomPuzzleChoice>> random_answers;
  std::vector<RandomPuzzleChoice> random_initials;
  std::optional<RandomPuzzleChoice> AskRandomPuzzle(const RandomPuzzleChoice& initial) override {
    random_initials.push_back(initial);
    if (random_answers.empty()) return std::nullopt;
    const auto answer = random_answers.front();
    random_answers.pop_front();
    return answer;
  }
  // The puzzle browser: answers (default cancelled) and what it listed.
  std::deque<std::optional<std::string>> puzzle_answers;
  std::vector<std::vector<game::PuzzleFolder>> puzzle_listings;
  std::optional<std::string> ChoosePuzzle(const std::vector<game::PuzzleFolder>& folders) override {
    puzzle_listings.push_back(folders);
    if (puzzle_answers.empty()) return std::nullopt;
    const auto answer = puzzle_answers.front();
    puzzle_answers.pop_front();
    return answer;
  }
  std::vector<std::pair<std::string, std::string>> text_windows;  // caption, text
  void ShowText(const std::string& caption, const std::string& text) override {
    text_windows.emplace_back(caption, text);
  }
  // The question before unsaved work is closed: default Discard, so a
  // test that closes the window closes it.
  std::deque<SaveChoice> save_choice_answers;
  std::vector<std::string> save_choice_texts;
  SaveChoice AskSaveChanges(const std::string& text) override {
    save_choice_texts.push_back(text);
    if (save_choice_answers.empty()) return SaveChoice::Discard;
    const SaveChoice answer = save_choice_answers.front();
    save_choice_answers.pop_front();
    return answer;
  }
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  // The colour chooser: answers from color_answers (default: cancelled)
  // and records the colour it opened on.
  std::deque<std::optional<Color>> color_answers;
  std::vector<Color> color_chooser_initials;
  std::optional<Color> ChooseColor(Color initial) override;

  std::vector<FileDialogOptions> file_dialogs_shown;

 private:
  std::optional<std::string> NextFile(const FileDialogOptions& options);
};

// Runs background work at once on the calling thread; with press_cancel
// the Cancel button counts as pressed before the work starts.
class ScriptedRunner : public BackgroundRunner {
 public:
  bool press_cancel = false;
  std::vector<std::string> texts;
  std::vector<std::chrono::milliseconds> delays;
  std::vector<std::string> progress_texts;  // what progress said at the start

  void RunCancellable(const std::string& text, std::chrono::milliseconds show_after,
                      std::atomic<bool>& cancel, const std::function<void()>& work,
                      const std::function<std::string()>& progress = {}) override {
    texts.push_back(text);
    if (progress) progress_texts.push_back(progress());
    delays.push_back(show_after);
    if (press_cancel) cancel.store(true);
    work();
  }
};

// The colours of the test settings file, each easy to tell apart.
inline constexpr Color kEmpty = MakeColor(250, 250, 240);
inline constexpr Color kLand = MakeColor(230, 180, 80);
inline constexpr Color kLandFull = MakeColor(100, 190, 90);
inline constexpr Color kWater = MakeColor(60, 120, 210);
inline constexpr Color kFon = MakeColor(200, 210, 220);
inline constexpr Color kBorder = MakeColor(80, 80, 100);

// Writes the settings file with the colours above and the given size.
void WriteTestSettings(const std::filesystem::path& dir, int size);

// A main window in a fresh working folder that holds the test settings.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the form (the constructor runs FormCreate) and lets the event
  // loop deliver the first paint.
  void StartForm();
  void ProcessEvents();

  std::filesystem::path WritePuzzle(const std::string& name, const std::string& text);
  // Opens a file through "Open Puzzle" as the menu runs it.
  void OpenPuzzle(const std::filesystem::path& path);
  // Runs a menu item the way a click on it does.
  void Trigger(MenuItem* item);

  QColor Pixel(int x, int y);
  QImage BoardImage();
  Color CellColor(int row, int col);  // at the middle of a cell's top-left quarter
  void Press(MouseButton button, int row, int col, ShiftState shift = {});
  static std::string ReadFile(const std::filesystem::path& path);
  // The game's state, to set up positions that no play reaches.
  game::GameState& Hand() { return game::GameTestAccess::State(form->GetGame()); }

  ScriptedDialogs dialogs;
  ScriptedRunner runner;
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<TMainForm> form;
  std::filesystem::path work_dir;
  std::filesystem::path previous_dir;
};

inline Color ToColor(const QColor& c) { return MakeColor(c.red(), c.green(), c.blue()); }

// A real key press on the board area, as the desktop sends it.
void SendKey(TMainForm& form, int qt_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The colour at a point inside a cell, dx and dy pixels from its top left.
Color PixelInCell(TMainForm& form, int row, int col, int dx, int dy);

}  // namespace vardeko::ui::testing
