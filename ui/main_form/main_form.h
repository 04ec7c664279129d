#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "io/puzzle_records.h"
#include "io/settings_file.h"
#include "io/text_lines.h"
#include "model/board_model.h"
#include "solver/checked_solver_command.h"
#include "solver/exact/solution_count.h"
#include "solver/rules/solver_host.h"
#include "ui/board/board_painter.h"
#include "ui/platform/platform.h"

namespace vardeko::ui {

class TOptionForm;
class TAboutForm;

using game::EditMode;
using game::NoFileName;
using game::OfferedHint;
using game::PlayMode;

// The main window: the game's state, its controls and its event handlers.
// It talks to the platform layer only, so tests drive it headless.
class TMainForm : public SolverHost {
 public:
  // Creates the window, runs FormCreate (guarded, as every event is), then
  // creates the settings and About dialogs.
  explicit TMainForm(Platform& platform);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // --- the game, and its state under the names the handlers use -----------
  // The window changes the game only through its operations.
  game::Game& GetGame() { return game_; }

 private:
  game::Game game_;

 public:
  const BoardModel& Model = game_.State().Model;  // Rows, Cols, the six grids and Solved
  const int& Mode = game_.State().Mode;
  const std::uint8_t& HasSolution = game_.State().HasSolution;
  const std::string& FileName = game_.State().FileName;
  const TextLines& SaveMemo = game_.State().SaveMemo;

  // --- state owned by the window --------------------------------------
  SettingsFile Settings;  // the six colours, StartDir and SettingsMemo
  PuzzleRecords Records;  // each puzzle's state, best time and kept marks
  int CellScale = 1;
  int BoardLeft = 0;
  int BoardTop = 0;

  // --- components -------------------------------------------------------
  vardeko::ui::StatusBar* StatusBar = nullptr;
  MenuItem* File1 = nullptr;
  MenuItem* New1 = nullptr;
  MenuItem* RandomPuzzle1 = nullptr;
  MenuItem* Open1 = nullptr;
  MenuItem* Continue1 = nullptr;
  MenuItem* Puzzles1 = nullptr;
  MenuItem* NextPuzzle1 = nullptr;
  MenuItem* Save1 = nullptr;
  MenuItem* SaveProgress1 = nullptr;
  MenuItem* Exit1 = nullptr;
  MenuItem* Option1 = nullptr;
  MenuItem* Edit1 = nullptr;
  MenuItem* Settings1 = nullptr;
  MenuItem* ShowSolution1 = nullptr;
  MenuItem* Undo1 = nullptr;
  MenuItem* Redo1 = nullptr;
  MenuItem* Solve1 = nullptr;
  MenuItem* Solve21 = nullptr;
  MenuItem* CheckPuzzle1 = nullptr;
  MenuItem* Hint1 = nullptr;
  MenuItem* About1 = nullptr;
  SpeedButton* SBCopy = nullptr;
  SpeedButton* SBPaste = nullptr;
  FileDialogOptions OpenDialog;
  FileDialogOptions SaveDialog;

  // The two dialogs, created once after the window.
  std::unique_ptr<TOptionForm> OptionForm;
  std::unique_ptr<TAboutForm> AboutForm;

  MainWindow& Window() { return *window_; }
  Platform& GetPlatform() { return platform_; }

  // --- published handlers ---------------------------------------------
  void FormCreate();
  void FormPaint();
  void FormResize();
  // Before the window closes: asks whether to save a changed puzzle.
  bool FormCloseQuery();
  void FormClose();
  void FormMouseDown(MouseButton button, ShiftState shift, int x, int y);
  // The pointer moved with a button held: the drag marks the cell under it.
  void FormMouseDrag(int x, int y);
  void FormKeyDown(int key, KeyModifiers modifiers = {});
  // Ctrl and the wheel: zooms as + and - do, keeping the cell under the
  // pointer in view.
  void FormZoomWheel(int steps, int x, int y);
  bool CursorShown() const { return cursor_shown_; }
  bool HintShown() const { return game_.HintOnOffer() != nullptr; }
  int CursorRow() const { return cursor_row_; }
  int CursorCol() const { return cursor_col_; }
  void Exit1Click();
  void Edit1Click();
  void Open1Click();
  // Brings back the game kept when the program last closed.
  void Continue1Click();
  // The collection's puzzles with their states; the one chosen opens with
  // the marks it was left with.
  void Puzzles1Click();
  // The next unsolved puzzle of the current one's folder.
  void NextPuzzle1Click();
  // Opens a puzzle file without the dialog, as Open Puzzle opens the one
  // chosen (the file named on the command line).
  void OpenPuzzleFile(const std::string& path);
  void New1Click();
  // Asks for a size and a difficulty and makes a new puzzle of them.
  void RandomPuzzle1Click();
  // Where Random Puzzle draws its seeds; unset: the system's random device.
  std::function<std::uint32_t()> RandomSeed;
  void Save1Click();
  void SaveProgress1Click();
  void Settings1Click();
  void ShowSolution1Click();
  void About1Click();
  void SBCopyClick();
  void SBPasteClick();
  void Undo1Click();
  void Redo1Click();
  void SolveClick();
  void Solve21Click();
  // Proves how many solutions the puzzle on the board has and, when it has
  // exactly one, stores it as the puzzle's solution.
  void CheckPuzzle1Click();
  // The next sound step, outlined and explained; a second time on the same
  // position, the step is made.
  void Hint1Click();

  // --- operations ------------------------------------------------------
  void FitWindow();
  // The outer size FitWindow gives the window for the board and the scale.
  int FittedWidth() const;
  int FittedHeight() const;
  void DrawCell(int row, int col);
  void HighlightIsland(int row, int col);
  void DrawBoard() override;
  void ShowMessage(const std::string& text) override;
  void OnPuzzleSolved();
  void ReadPuzzleFile();
  // Writes the puzzle to the path, which becomes the file name; with the
  // board as progress when asked.
  void WritePuzzleFile(const std::string& path, bool with_progress = false);
  void ReportFileError();
  // Repaints the two bookmark buttons over a freshly painted board.
  void RepaintSpeedButtons();

  // The window caption for the current FileName.
  std::string CaptionText() const;

  // Repaints what a game operation changed, then shows the game's state.
  void ShowChanges(const game::Changes& changes);
  // Menu enabling and the status panels, from the game's state: the one
  // place they are set.
  void ShowGameState();
  // The settings dialog's OK: its colours, and a new empty puzzle of the
  // given size when it was opened by New Puzzle.
  struct DialogSettings {
    std::int32_t ColorEmpty, ColorLand, ColorLandFull, ColorWater, ColorFon, ColorBorder;
  };
  void ApplySettings(const DialogSettings& colors, const std::optional<std::pair<int, int>>& new_size);

 private:
  void CreateControls();
  // Proves how many solutions the puzzle has, in the background with the
  // busy cursor and, when it takes a while, a Cancel box.
  SolutionCount CountInBackground(const CellGrid& puzzle);
  // Runs a solver command with the window busy: busy cursor, no input.
  void RunSolverCommand(SolverCommand command);
  // The open or save dialog, starting in the folder last used; the folder
  // chosen is kept in the settings.
  std::optional<std::string> ChooseFile(const FileDialogOptions& options, bool save);
  // The next file dialog starts in the folder of this file.
  void RememberFolderOf(const std::string& path);
  // Before the puzzle is replaced or the program closes: a changed puzzle
  // is saved or discarded as the player says. False when the player
  // cancels or the save dialog is cancelled.
  bool AskToKeepChanges();
  // Runs a handler the way every event runs.
  void Guarded(const std::function<void()>& handler);

  void Zoom(int new_scale);
  // A press on a cell, from the mouse or the keyboard cursor.
  void PressCell(MouseButton button, ShiftState shift, int row, int col);

  // The keyboard cursor: an outline over one cell, shown from the first
  // arrow key until the next mouse press. True when the key was its own.
  bool CursorKey(int key, KeyModifiers modifiers);
  void MoveCursor(int row, int col);
  void HideCursor();
  // The board's painter over the window's canvas, with the overlays as
  // they stand.
  BoardPainter Painter();
  // Outlines drawn over a cell after its fill (the hint, the cursor).
  void DrawCellOverlay(int row, int col);
  void ShowCellInView(int row, int col);
  // The Rules and Keys window.
  void ShowHelp();
  // Takes the hint on offer off the board and its note away.
  void ClearHint();
  // Draws again every cell the hint on offer (or one withdrawn) marks.
  void DrawHintCells(const OfferedHint& offer);
  // The note of the hint on offer, clear of every cell the hint marks.
  void ShowHintNote(const OfferedHint& offer);
  // The message area (message_area.cpp): what the window said, until the
  // next press or key; otherwise the play time.
  void Say(const std::string& text);
  // Says it also in a note under the cell (under the board for row 0).
  void SayBy(const std::string& text, int row, int col);
  // The note under row's cells from col on, or under the board for row 0,
  // covering none of the cells in keep_clear.
  void ShowNoteBy(const std::string& text, int row, int col, const std::vector<HintCell>& keep_clear = {});
  bool said_note_shown_ = false;
  void ShowMessageArea();
  void TickPlayTime();
  std::string said_;
  // The records (puzzle_browser_command.cpp).
  std::string RecordsPath() const;
  std::string PuzzlesFolder() const;
  std::string PuzzleKey() const;
  void SaveRecords();
  // The marks of an unsolved puzzle the player leaves, for the browser.
  void KeepPuzzleProgress();
  // Before another puzzle replaces this one: the question, then the marks kept.
  bool LeavePuzzle();
  // The solved puzzle's time in the records, and what the window says of it.
  std::string RecordSolvedTime();
  void OpenFromCollection(const std::string& path);
  // The game kept between runs, beside the settings file.
  std::string KeptGamePath() const;
  void KeepGame();
  bool kept_game_exists_ = false;
  bool cursor_shown_ = false;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  // A refused mark: its message, and its cell outlined for a moment.
  static constexpr int kRefusalFlashMilliseconds = 400;
  void ShowRefusal(const game::Changes& refused);
  int refusal_flashes_ = 0;
  int refused_row_ = 0;  // 0: no cell flashes
  int refused_col_ = 0;

  Platform& platform_;
  std::unique_ptr<MainWindow> window_;
};

using game::PlayTimeText;

// The part of a path after its last "/" or "\".
std::string FileNamePart(const std::string& path);

}  // namespace vardeko::ui
