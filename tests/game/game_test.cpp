// The game mid-end through its operations alone: no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "tests/game/game_test_access.h"
#include "solver/exact/solution_count.h"
#include "solver/rules/solver.h"
#include "tests/io/temp_folder.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {
namespace {

using Paint = Changes::Paint;
using vardeko::testing::GridFromPicture;
using vardeko::testing::GridText;


class NoHost : public SolverHost {
 public:
  void DrawBoard() override {}
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

const std::vector<std::string> kSmall = {"2..", "...", "..1"};

TEST(GameHistory, MarksAndClearsUndoAndRedoOneByOne) {
  Game game = Playing(kSmall);
  const CellGrid start = game.State().Model.Board;
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.Press(Press::Left, {}, 1, 2).paint, Paint::Island);
  EXPECT_EQ(game.Press(Press::Right, {}, 2, 2).paint, Paint::Cell);
  EXPECT_EQ(game.Press(Press::Left, {}, 1, 2).paint, Paint::ClearedLand);  // a second press clears
  const CellGrid after = game.State().Model.Board;

  // Undo repaints as the press that makes the same change would.
  EXPECT_EQ(game.Undo().paint, Paint::Island);  // the land comes back
  EXPECT_EQ(game.State().Model.Board[1][2], Land);
  EXPECT_EQ(game.Undo().paint, Paint::Cell);
  EXPECT_EQ(game.Undo().paint, Paint::ClearedLand);
  EXPECT_EQ(game.State().Model.Board, start);
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.Undo().paint, Paint::None);  // nothing left: nothing happens

  for (int i = 0; i < 3; ++i) game.Redo();
  EXPECT_EQ(game.State().Model.Board, after);
  EXPECT_FALSE(game.CanRedo());
}

TEST(GameHistory, RefusedAndIdleActionsRecordNothingAndKeepTheRedo) {
  Game game = Playing({"1.", ".."});
  game.Press(Press::Left, {}, 2, 1);  // refused: would join the 1's island
  game.Press(Press::Left, {}, 1, 1);  // a clue: nothing in Play mode
  game.Press(Press::Middle, {}, 2, 2);
  EXPECT_FALSE(game.CanUndo());

  game.Press(Press::Right, {}, 1, 2);
  game.Undo();
  game.Restart();  // the start position already: no step
  EXPECT_TRUE(game.CanRedo());
  game.Press(Press::Right, {}, 2, 1);  // a real change drops the redo
  EXPECT_FALSE(game.CanRedo());
  EXPECT_TRUE(game.CanUndo());
}

TEST(GameHistory, WholeBoardCommandsAreOneStepEach) {
  Game game = Playing({"....", "....", "....", "3.4."});
  game.Press(Press::Right, {}, 1, 1);
  const CellGrid marked = game.State().Model.Board;
  game.StoreCheckedSolution(GridFromPicture({"~~~~", "o~o~", "o~o~", "3~4o"}));

  NoHost host;
  const struct {
    const char* name;
    Changes (*run)(Game&, NoHost&);
  } commands[] = {
      {"restart", [](Game& g, NoHost&) { return g.Restart(); }},
      {"show solution", [](Game& g, NoHost&) { return g.ShowSolution(); }},
      {"solve", [](Game& g, NoHost& h) { return g.RunSolver(SolverCommand::Deduction, h); }},
      {"solve with hypotheses", [](Game& g, NoHost& h) { return g.RunSolver(SolverCommand::Hypothesis, h); }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    EXPECT_EQ(command.run(game, host).paint, Paint::Board);
    const CellGrid done = game.State().Model.Board;
    EXPECT_NE(done, marked);
    EXPECT_EQ(game.Undo().paint, Paint::Board);
    EXPECT_EQ(game.State().Model.Board, marked);
    EXPECT_EQ(game.Redo().paint, Paint::Board);
    EXPECT_EQ(game.State().Model.Board, done);
    game.Undo();
  }
  EXPECT_TRUE(host.messages.empty());

  // Paste from the bookmark, too.
  game.CopyBookmark();
  game.ShowSolution();
  const CellGrid solved = game.State().Model.Board;
  EXPECT_EQ(game.PasteBookmark().paint, Paint::Board);
  EXPECT_EQ(game.State().Model.Board, marked);
  EXPECT_EQ(game.Undo().paint, Paint::Board);
  EXPECT_EQ(game.State().Model.Board, solved);
}

TEST(GameHistory, ACheckedSolutionAndItsMenuStateComeBackAndGo) {
  Game game = Playing(kSmall);
  const CellGrid solution = GridFromPicture({"2o~", "~~~", "~~1"});
  EXPECT_EQ(game.StoreCheckedSolution(solution).paint, Paint::None);
  EXPECT_TRUE(game.State().HasSolution);
  game.Undo();
  EXPECT_FALSE(game.State().HasSolution);
  EXPECT_EQ(game.State().Model.SolutionGrid, CellGrid(3, 3));
  game.Redo();
  EXPECT_TRUE(game.State().HasSolution);
  EXPECT_EQ(game.State().Model.SolutionGrid, solution);
}

TEST(GameHistory, EditPressesUndoWithTheSolutionTheyForgot) {
  Game game = Playing(kSmall);
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));
  game.ToggleMode();  // Edit: the solution goes
  EXPECT_FALSE(game.State().HasSolution);
  game.StoreCheckedSolution(GridFromPicture({"2o~", "~~~", "~~1"}));  // Check Puzzle in Edit mode

  EXPECT_EQ(game.Press(Press::Left, {}, 3, 1).paint, Paint::Cell);               // clue 1
  EXPECT_EQ(game.Press(Press::Left, {true, false}, 3, 1).paint, Paint::Cell);    // +10
  EXPECT_EQ(game.Press(Press::Right, {false, true}, 2, 3).paint, Paint::Cell);   // Border
  EXPECT_FALSE(game.State().HasSolution);
  EXPECT_EQ(game.State().Model.Board[3][1], 11);
  EXPECT_EQ(game.State().Model.Board[2][3], Border);
  game.Undo();
  game.Undo();
  EXPECT_EQ(game.State().Model.Board[3][1], 1);
  game.Undo();
  EXPECT_EQ(game.State().Model.Board[3][1], Empty);
  EXPECT_TRUE(game.State().HasSolution);  // the puzzle it was found for is back
}

// A mode switch is a step: undone, it brings back the mode, the marks,
// the stored solution and the file name; redone, it drops them again.
TEST(GameHistory, ModeSwitchesAreStepsThatBringBackWhatTheyDropped) {
  vardeko::testing::TempFolder folder;
  const std::string path = folder.File("p.vdk");
  vardeko::testing::WriteBytes(path, "3\n3\n2--\n---\n--1\nsolution\n2-*\n***\n**1\n");
  Game game;
  game.OpenFile(path);
  game.Press(Press::Right, {}, 2, 2);
  const CellGrid marked = game.State().Model.Board;
  const CellGrid solution = game.State().Model.SolutionGrid;

  EXPECT_TRUE(game.ToggleMode().mode);
  EXPECT_EQ(game.State().Model.Board[2][2], Empty);
  EXPECT_FALSE(game.State().HasSolution);
  EXPECT_EQ(game.State().FileName, NoFileName);
  const Changes undone = game.Undo();
  EXPECT_TRUE(undone.mode);
  EXPECT_TRUE(undone.caption);
  EXPECT_EQ(game.State().Mode, PlayMode);
  EXPECT_EQ(game.State().Model.Board, marked);
  EXPECT_TRUE(game.State().HasSolution);
  EXPECT_EQ(game.State().Model.SolutionGrid, solution);
  EXPECT_EQ(game.State().FileName, path);
  game.Undo();  // and the mark before it
  EXPECT_EQ(game.State().Model.Board[2][2], Empty);
  game.Redo();
  game.Redo();
  EXPECT_EQ(game.State().Mode, EditMode);
  EXPECT_EQ(game.State().FileName, NoFileName);

  // Edit to Play and back: the puzzle as edited and as it was before.
  game.Press(Press::Left, {}, 1, 3);  // clue 1 in the corner
  game.ToggleMode();
  EXPECT_EQ(game.State().Model.PuzzleGrid[1][3], 1);
  game.Undo();
  EXPECT_EQ(game.State().Mode, EditMode);
  EXPECT_EQ(game.State().Model.PuzzleGrid[1][3], Empty);
  game.Undo();
  EXPECT_EQ(game.State().Model.Board[1][3], Empty);
  game.Redo();
  game.Redo();
  EXPECT_EQ(game.State().Mode, PlayMode);
  EXPECT_EQ(game.State().Model.PuzzleGrid[1][3], 1);
}

TEST(GameHistory, OpenAndNewPuzzleStartAFreshHistory) {
  vardeko::testing::TempFolder folder;
  const std::string path = folder.File("p.vdk");
  vardeko::testing::WriteBytes(path, "2\n2\n1-\n--\n");
  Game game = Playing(kSmall);
  game.Press(Press::Right, {}, 2, 2);
  EXPECT_EQ(game.OpenFile(path).bad_clue, false);
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.State().FileName, path);
  game.Press(Press::Right, {}, 2, 2);
  game.NewPuzzle(5, 6);
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.State().Mode, EditMode);
  EXPECT_EQ(game.State().FileName, NoFileName);
  EXPECT_EQ(game.State().Model.Board, CellGrid(5, 6));
}

// A redo that completes the puzzle shows it complete but is no new win:
// the save question belongs to the press.
TEST(GameHistory, ARedoThatCompletesThePuzzleIsNoNewWin) {
  Game game = Playing({"1.", ".."});
  game.Press(Press::Right, {}, 1, 2);
  game.Press(Press::Right, {}, 2, 1);
  const Changes last = game.Press(Press::Right, {}, 2, 2);
  ASSERT_TRUE(last.solved) << GridText(game.State().Model.Board);
  game.Undo();
  EXPECT_FALSE(game.Redo().solved);
  EXPECT_EQ(game.State().Model.Solved, 0);
  EXPECT_EQ(game.State().Model.StatusGrid[1][1], IslandComplete);
}

SolutionCount CountOf(const Game& game) {
  return CountSolutions(game.State().Model.PuzzleGrid, game.State().Model.Rows, game.State().Model.Cols, {});
}

// The count is proved once for each puzzle; a hint stands while the board
// is the one it was found on, and taking it is one step.
TEST(GameHints, TheCountIsKeptPerPuzzleAndAHintStandsUntilTheBoardChanges) {
  Game game = Playing({"1..", "...", "..3"});
  ASSERT_TRUE(game.HintNeedsCount());
  EXPECT_THROW(game.FindHint({}), std::logic_error);
  game.SetHintCount(SolutionCount{});  // a stopped count is not kept
  EXPECT_TRUE(game.HintNeedsCount());
  game.SetHintCount(CountOf(game));
  EXPECT_FALSE(game.HintNeedsCount());

  game.OfferHint(game.FindHint({}));
  ASSERT_TRUE(game.HintStands());
  const OfferedHint offer = *game.HintOnOffer();
  EXPECT_TRUE(offer.placeable);
  EXPECT_EQ(offer.cell, (HintCell{1, 2}));
  EXPECT_FALSE(offer.land);
  EXPECT_EQ(offer.reasons, std::vector<HintCell>{(HintCell{1, 1})});
  game.Press(Press::Right, {}, 3, 1);
  EXPECT_FALSE(game.HintStands());
  EXPECT_NE(game.HintOnOffer(), nullptr);  // still to be taken off the screen
  game.Undo();
  EXPECT_TRUE(game.HintStands());
  EXPECT_EQ(game.WithdrawHint()->sentence, offer.sentence);
  EXPECT_EQ(game.HintOnOffer(), nullptr);

  game.OfferHint(Hint{});  // a hint that was stopped: none on offer
  EXPECT_EQ(game.HintOnOffer(), nullptr);

  game.OpenMadePuzzle(GridFromPicture({"2.", ".."}), GridFromPicture({"2o", "~~"}));
  EXPECT_TRUE(game.HintNeedsCount());
}

// Where the rules alone stop on this puzzle, a trial decides row 3,
// column 5 through a chain of 4 links.
const std::vector<std::string> kTrialPuzzle = {".....", ".....", "6....", "..2..", "1...3"};

// Takes every hint that needs no trial.
void PlayUpToTheTrial(Game& game) {
  game.SetHintCount(CountOf(game));
  HintOptions plain;
  plain.max_level = hints::kLastPlainLevel;
  for (Hint hint = game.FindHint(plain); hint.kind == HintKind::Step; hint = game.FindHint(plain)) {
    game.OfferHint(hint);
    game.TakeStandingHint();
  }
}

// A trial hint is stepped through before its mark is placed: the idea,
// then each link in turn, and nothing on the board changes until the mark,
// which is one undo step.
TEST(GameHints, ATrialHintIsSteppedThroughLinkByLinkBeforeItsMarkIsPlaced) {
  Game game = Playing(kTrialPuzzle);
  PlayUpToTheTrial(game);
  const CellGrid stuck = game.State().Model.Board;
  game.OfferHint(game.FindHint({}));
  ASSERT_NE(game.HintOnOffer(), nullptr);
  const OfferedHint& offer = *game.HintOnOffer();
  ASSERT_TRUE(offer.trial) << offer.sentence;
  ASSERT_EQ(offer.cell, (HintCell{3, 5}));  // the shortest chain, of 3 links
  ASSERT_EQ(offer.chain.size(), 3u);
  EXPECT_TRUE(offer.reasons.empty());  // the links show one by one instead
  EXPECT_FALSE(offer.broken_cells.empty());
  EXPECT_EQ(offer.NoteText(), "Suppose row 3, column 5 were water; then " + offer.broken + ".");

  for (std::size_t k = 1; k <= offer.chain.size(); ++k) {
    ASSERT_TRUE(game.ShowNextHintLink());
    EXPECT_EQ(offer.links_shown, k);
    EXPECT_EQ(offer.NoteText().rfind(std::to_string(k) + ". " + offer.chain[k - 1].sentence, 0), 0u) << offer.NoteText();
    EXPECT_EQ(game.State().Model.Board, stuck);
  }
  EXPECT_NE(offer.NoteText().find("Then " + offer.broken + ", so row 3, column 5 is land."), std::string::npos)
      << offer.NoteText();
  EXPECT_FALSE(game.ShowNextHintLink());  // the next ask places the mark

  game.TakeStandingHint();
  EXPECT_EQ(game.State().Model.Board[3][5], Land);
  EXPECT_FALSE(game.HintStands());
  game.Undo();
  EXPECT_EQ(game.State().Model.Board, stuck);
}

// A chain shown only on the position it was found on.
TEST(GameHints, AChainIsNotSteppedOnceTheBoardHasChanged) {
  Game game = Playing(kTrialPuzzle);
  PlayUpToTheTrial(game);
  game.OfferHint(game.FindHint({}));
  ASSERT_TRUE(game.HintOnOffer() && game.HintOnOffer()->trial);
  game.Press(Press::Right, {}, 3, 5);
  EXPECT_FALSE(game.ShowNextHintLink());
  EXPECT_EQ(game.HintOnOffer()->links_shown, 0u);
}

}  // namespace
}  // namespace vardeko::game
