#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/changes.h"
#include "game/history.h"
#include "game/play_clock.h"
#include "io/kept_game_file.h"
#include "io/text_lines.h"
#include "model/board_model.h"
#include "solver/checked_solver_command.h"
#include "solver/exact/solution_count.h"
#include "solver/hints/hint.h"
#include "solver/rules/solver_host.h"

namespace vardeko::game {

inline constexpr int PlayMode = 0;
inline constexpr int EditMode = 1;
inline constexpr const char* NoFileName = "Unknown";

enum class Press { Left, Right, Middle };

// The modifier keys held with a press.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

// One link of a trial hint's chain: what would follow, and why.
struct HintLink {
  HintCell cell;
  bool land = false;
  std::string sentence;  // "Row 7, column 6 would be land: ..."
};

// A hint given to the player: what the window outlines and says.
struct OfferedHint {
  bool placeable = false;  // it names a cell and its value, which a second ask places
  HintCell cell;
  bool land = false;
  std::vector<HintCell> reasons;  // the cells a step follows from
  std::string sentence;           // the whole hint in one text
  CellGrid board;                 // the position it was found on

  // A trial hint supposes the other value at cell; the links follow from
  // it one by one, and then a rule breaks where broken_cells show it. The
  // player steps through the chain before the mark is placed.
  bool trial = false;
  std::vector<HintLink> chain;
  std::string broken;  // "the water in row 1, column 5 would be shut in"
  std::vector<HintCell> broken_cells;
  std::size_t links_shown = 0;  // of chain, so far

  bool LinksLeft() const { return trial && links_shown < chain.size(); }
  // What the hint says at this point of the chain: the idea in one line
  // first, then the newest link, and with the last link the conclusion.
  std::string NoteText() const;
};

// The game's state, under the names the handlers use. The window and the
// tests read it through Game::State(); only the game's operations change it.
struct GameState {
  BoardModel Model;  // Rows, Cols, the grids (the bookmark is CopyGrid) and Solved
  int Mode = PlayMode;
  std::uint8_t HasSolution = 0;
  std::string FileName = NoFileName;
  TextLines SaveMemo;  // the lines of the last file read or written
};

// What a front end can ask of the game; Can() says whether it may now, so
// a key, a menu item and a web page never disagree.
enum class Command {
  Restart,
  ShowSolution,
  ToggleMode,
  Hint,
  SavePuzzle,
  SaveProgress,
  Undo,
  Redo,
};

// The game between the core and the window: the position and the puzzle,
// the mode, the stored solution, the file, the bookmark and the history,
// with the rules of play and edit, and the hints. It knows no pixels and no toolkit; each
// operation checks its own preconditions and says what it changed, and the
// window repaints that.
class Game {
 public:
  const GameState& State() const { return state_; }
  bool Can(Command command) const;

  // The start: an empty rows x cols board in Play mode, no file, no solution.
  Changes Start(int rows, int cols);

  // A press on a cell: a mark in Play mode, a clue or Border change in Edit
  // mode. A mark that would break a rule is refused and changes nothing; a
  // mark that finishes the puzzle stores the position as its solution.
  Changes Press(game::Press button, Modifiers modifiers, int row, int col);
  // Drag marking, in Play mode: after a press, each cell the pointer then
  // passes gets the mark the press made (or is cleared, when the press
  // cleared a mark of that kind), checked as a press is; refused cells
  // are skipped. The press and the cells passed are one undo step. A
  // cell passed again, or a cell the drag cannot change, changes nothing.
  Changes DragOver(int row, int col);
  // The button is up (or something else came between): the next press
  // starts a step of its own.
  void EndDrag() { drag_ = Drag{}; }
  // Play mode: the puzzle's start position, which also becomes the bookmark.
  Changes Restart();
  // A mark a hint decided (or the right value for a wrong mark), as one
  // step. A sound hint breaks no rule, so none is checked.
  Changes PlaceMark(int row, int col, bool land);
  // Play mode only: the stored solution on the board.
  Changes ShowSolution();
  void CopyBookmark();
  Changes PasteBookmark();
  // Play to Edit: marks dropped, no solution, no file. Edit to Play: the
  // board becomes the puzzle, and its start position the bookmark.
  Changes ToggleMode();
  // One of the solver commands on the board, as one step; `host` repaints
  // each step of the run.
  Changes RunSolver(SolverCommand command, SolverHost& host);
  // The solution Check Puzzle proved becomes the stored one, as one step.
  Changes StoreCheckedSolution(const CellGrid& solution);
  // The window has reacted to a solved puzzle: Solved goes back to 0.
  void SolvedSeen() { state_.Model.Solved = 0; }

  // Reads the file whole before anything changes; throws FileError and
  // keeps everything as it was when it cannot. On a bad clue the grids
  // take the file's size, all Empty, the result says bad_clue, and
  // FinishBadClue follows once the player has been told.
  Changes OpenFile(const std::string& path);
  Changes FinishBadClue();
  // An empty puzzle of the given size, in Edit mode.
  Changes NewPuzzle(int rows, int cols);
  // A made puzzle, as if opened from a file without a name: Play mode, its
  // solution stored, a fresh history.
  Changes OpenMadePuzzle(const CellGrid& puzzle, const CellGrid& solution);
  // Writes the puzzle (with the solution when stored, and with the board
  // as progress when asked) to the path, which becomes the file name first
  // (it stays even when the write fails). In Edit mode the puzzle being
  // made is stored first, as entering Play mode would store it.
  Changes SaveAs(const std::string& path, bool with_progress = false);
  // Writes again to the current file name.
  Changes Save();

  // Play mode, the puzzle just opened: the marks kept for it come back as
  // its position (no step). Marks that do not fit the puzzle (another size,
  // other clues) are left out, and nothing changes.
  Changes ResumeProgress(const CellGrid& progress);

  // The whole game, to be kept between runs, and the game brought back
  // from it as it was: its history starts fresh.
  KeptGame Keep() const;
  Changes Continue(const KeptGame& kept);
  // Whether the game is worth keeping: more than the empty start board.
  bool WorthKeeping() const;

  // The play time: it runs in Play mode while the player is there (the
  // window active, not minimized), on a puzzle with clues, until the puzzle
  // is first solved; then it stays as the time taken.
  void SetPlayerPresent(bool present);
  std::chrono::milliseconds PlayTime() const { return clock_.Elapsed(now_()); }
  // Whether there is a play time to show: a puzzle with clues, in Play mode.
  bool Timed() const;
  bool PlayFinished() const { return finished_; }
  // Where the time comes from; tests set their own.
  void SetTimeSource(std::function<PlayClock::Clock::time_point()> now) { now_ = std::move(now); }

  // Whether the puzzle (its clues and Border cells) or a newly stored
  // solution differs from what was last opened, created or saved. Marks
  // alone never count.
  bool PuzzleChanged() const;

  bool CanUndo() const;
  bool CanRedo() const;
  Changes Undo();
  Changes Redo();
  const History& GetHistory() const { return history_; }
  // The most memory the history may hold; the oldest steps go first.
  void SetHistoryBudget(std::size_t bytes) { history_.SetMemoryBudget(bytes); }

  // The cells of the island through a Land or clue cell, as flat indices
  // of the board, the cell itself first.
  const std::vector<int>& IslandCells(int row, int col);

  // Hints (hints.cpp). A hint needs the puzzle's solution count, proved
  // once for each puzzle; the window proves it in the background and sets
  // it. An Unknown count is not kept.
  bool HintNeedsCount() const;
  void SetHintCount(const SolutionCount& count);
  // The hint for the position, up to options.max_level; reads the game
  // only. Throws std::logic_error while HintNeedsCount().
  Hint FindHint(const HintOptions& options) const;
  // The hint becomes the one on offer; an Unknown hint leaves none.
  void OfferHint(const Hint& hint);
  const OfferedHint* HintOnOffer() const { return offered_hint_ ? &*offered_hint_ : nullptr; }
  // Whether a hint is on offer and the board is still the one it was found on.
  bool HintStands() const;
  // A further ask on a standing trial hint shows the next link of its
  // chain; true when it did. Nothing on the board changes.
  bool ShowNextHintLink();
  // A second ask on a standing hint makes its step: the offer ends and
  // the mark is placed (nothing, for a hint that names no cell).
  Changes TakeStandingHint();
  // Ends the offer and gives it back, so the window can take its outlines off.
  std::optional<OfferedHint> WithdrawHint();

 private:
  friend class GameTestAccess;  // lets tests set up positions no play reaches

  Changes PlayPress(game::Press button, int row, int col);
  Changes EditPress(game::Press button, Modifiers modifiers, int row, int col);
  // The sentence for a mark, on the board at row, col, that breaks a rule.
  std::string WhyRefused(int row, int col);
  // Records a mark as one step, with the solution it may have finished;
  // a mark of a drag joins the drag's step.
  void RecordMark(int index, Cell before);
  // Sets an Empty cell to Land or Water when no rule forbids it; false,
  // and the cell Empty, when one does.
  bool TryMark(int row, int col, Cell mark);
  // The paint for a mark made or cleared at row, col.
  Changes MarkPaint(int row, int col, Cell before) const;
  // Records a change of the whole Board made by `change` as one step; in
  // Play mode the board after it is `board_after`'s grid unless Recorded.
  template <typename Change>
  Changes WholeBoardStep(BoardAfter board_after, Change change);
  void EnterEditMode();
  void ForgetSolution();
  // A fresh game of the model's size: no history, no hint on offer, the start
  // position as the bookmark, nothing unsaved, the island status of the board.
  void StartFresh();
  // Puts a puzzle, its solution when there is one, and its board (the
  // progress, or else the start) in the grids, sized to it.
  void PutPosition(const PuzzleFileContents& position);
  // As if nothing of the puzzle had been saved: closing asks.
  void MarkUnsaved();
  // What a new puzzle in place of the old one changes on screen.
  static Changes NewPuzzleChanges(bool resized);
  bool StepStands(const Step& step, bool undo) const;
  // Runs or stops the play clock as the state now asks.
  void UpdateClock();
  Changes ApplyStep(const Step& step, bool undo);
  void UpdateIslandStatus();

  // The puzzle as it stands now: the board in Edit mode, else PuzzleGrid.
  CellGrid CurrentPuzzle() const;
  void MarkSaved();
  void WritePuzzleFile(bool with_progress);

  GameState state_;
  // The drag that follows a press.
  struct Drag {
    bool active = false;
    Cell mark = Empty;     // what the drag gives each cell: Land, Water, or Empty to clear
    Cell clears = Empty;   // when clearing, the mark it clears
    int last_index = -1;   // the cell last passed
    bool has_step = false; // its step, once a cell changed
    std::uint32_t step_serial = 0;
  };
  Drag drag_;

  PlayClock clock_;
  std::function<PlayClock::Clock::time_point()> now_ = PlayClock::Clock::now;
  bool player_present_ = false;
  bool finished_ = false;  // solved once: the time is final

  History history_;
  std::vector<int> island_cells_;  // IslandCells' answer, reused
  std::optional<SolutionCount> hint_count_;
  CellGrid hint_count_puzzle_;  // the puzzle hint_count_ is the count of
  std::optional<OfferedHint> offered_hint_;
  CellGrid saved_puzzle_;
  bool saved_has_solution_ = false;
  CellGrid saved_solution_;
};

}  // namespace vardeko::game
