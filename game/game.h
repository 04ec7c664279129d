#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/changes.h"
#include "game/history.h"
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

// A hint given to the player: what the window outlines and says.
struct OfferedHint {
  bool placeable = false;  // it names a cell and its value, which a second ask places
  HintCell cell;
  bool land = false;
  std::vector<HintCell> reasons;  // the cells a step follows from
  std::string sentence;
  CellGrid board;  // the position it was found on
};

// The game between the core and the window: the position and the puzzle,
// the mode, the stored solution, the file, the bookmark and the history,
// with the rules of play and edit, and the hints. It knows no pixels and no toolkit; each
// operation says what it changed, and the window repaints that.
class Game {
 public:
  BoardModel Model;  // Rows, Cols, the grids (the bookmark is CopyGrid) and Solved
  int Mode = PlayMode;
  std::uint8_t HasSolution = 0;
  std::uint8_t SaveProgressFlag = 0;
  std::string FileName = NoFileName;
  TextLines SaveMemo;  // the lines of the last file read or written

  // The start: an empty rows x cols board in Play mode, no file, no solution.
  void Start(int rows, int cols);

  // A press on a cell: a mark in Play mode, a clue or Border change in Edit
  // mode. A mark that would break a rule is refused and changes nothing; a
  // mark that finishes the puzzle stores the position as its solution.
  Changes Press(game::Press button, Modifiers modifiers, int row, int col);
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
  // One of the solver commands on the board, as one step.
  Changes RunSolver(SolverCommand command, SolverHost& host);
  // The solution Check Puzzle proved becomes the stored one, as one step.
  Changes StoreCheckedSolution(const CellGrid& solution);

  // Reads the file whole before anything changes; throws FileError and
  // keeps everything as it was when it cannot. On a bad clue the grids
  // take the file's size, all Empty, and FinishBadClue follows once the
  // player has been told.
  enum class OpenResult { Opened, BadClue };
  OpenResult OpenFile(const std::string& path);
  void FinishBadClue();
  // An empty puzzle of the given size, in Edit mode.
  void NewPuzzle(int rows, int cols);
  // A made puzzle, as if opened from a file without a name: Play mode, its
  // solution stored, a fresh history.
  void OpenMadePuzzle(const CellGrid& puzzle, const CellGrid& solution);
  // Writes the puzzle (the solution when stored, the progress when
  // SaveProgressFlag is set) to FileName.
  void WritePuzzleFile();

  // Whether the puzzle (its clues and Border cells) or a newly stored
  // solution differs from what was last opened, created or saved. Marks
  // alone never count.
  bool PuzzleChanged() const;
  // In Edit mode the puzzle being made lies on the board: it becomes the
  // puzzle a save writes, as entering Play mode would make it.
  void StoreEditedPuzzle();

  bool CanUndo() const;
  bool CanRedo() const;
  Changes Undo();
  Changes Redo();
  const History& GetHistory() const { return history_; }
  // The most memory the history may hold; the oldest steps go first.
  void SetHistoryBudget(std::size_t bytes) { history_.SetMemoryBudget(bytes); }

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
  // Ends the offer and gives it back, so the window can take its outlines off.
  std::optional<OfferedHint> WithdrawHint();

 private:
  Changes PlayPress(game::Press button, int row, int col);
  Changes EditPress(game::Press button, Modifiers modifiers, int row, int col);
  Changes ClearLand(int row, int col);
  // Records a mark as one step, with the solution it may have finished.
  void RecordMark(int index, Cell before);
  // Records a change of the whole Board made by `change` as one step; in
  // Play mode the board after it is `board_after`'s grid unless Recorded.
  template <typename Change>
  Changes WholeBoardStep(BoardAfter board_after, Change change);
  void EnterEditMode();
  void ForgetSolution();
  // A fresh game of the model's size: no history, the start position as
  // the bookmark, nothing unsaved.
  void StartFresh();
  bool StepStands(const Step& step, bool undo) const;
  Changes ApplyStep(const Step& step, bool undo);

  // The puzzle as it stands now: the board in Edit mode, else PuzzleGrid.
  CellGrid CurrentPuzzle() const;
  void MarkSaved();

  History history_;
  std::optional<SolutionCount> hint_count_;
  CellGrid hint_count_puzzle_;  // the puzzle hint_count_ is the count of
  std::optional<OfferedHint> offered_hint_;
  CellGrid saved_puzzle_;
  bool saved_has_solution_ = false;
  CellGrid saved_solution_;
};

}  // namespace vardeko::game
