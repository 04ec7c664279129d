// The game kept between runs and the play time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "game/game.h"
#include "io/file_error.h"
#include "io/kept_game_file.h"
#include "tests/game/game_test_access.h"
#include "tests/io/temp_folder.h"
#include "tests/model/grid_picture.h"

namespace vardeko::game {
namespace {

using std::chrono::milliseconds;
using vardeko::testing::GridFromPicture;

// Everything a player sees comes back after the game is written and read:
// in Play mode with a solution and a bookmark, and in Edit mode with a
// puzzle half made and not saved.
TEST(KeptGame, AWrittenGameComesBackAsItWas) {
  vardeko::testing::TempFolder folder;
  const std::string puzzle_path = folder.File("p.vdk");
  vardeko::testing::WriteBytes(puzzle_path, "3\n3\n2--\n---\n--1\nsolution\n2-*\n***\n**1\n");
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit" : "play");
    Game game;
    game.OpenFile(puzzle_path);
    game.Press(Press::Right, {}, 2, 2);
    game.CopyBookmark();
    game.Press(Press::Left, {}, 1, 2);
    if (edit) {
      game.ToggleMode();
      game.Press(Press::Left, {false, true}, 3, 1);  // a Border cell
    }
    const std::string kept_path = folder.File("kept.vdk");
    WriteKeptGame(game.Keep(), kept_path);

    Game back;
    EXPECT_TRUE(back.Continue(ReadKeptGame(kept_path)).resized);
    const BoardModel& was = game.State().Model;
    const BoardModel& now = back.State().Model;
    EXPECT_EQ(now.Board, was.Board);
    EXPECT_EQ(now.PuzzleGrid, was.PuzzleGrid);
    EXPECT_EQ(now.CopyGrid, was.CopyGrid);
    EXPECT_EQ(back.State().Mode, game.State().Mode);
    EXPECT_EQ(back.State().FileName, game.State().FileName);
    EXPECT_EQ(back.State().HasSolution, game.State().HasSolution);
    if (game.State().HasSolution) {
      EXPECT_EQ(now.SolutionGrid, was.SolutionGrid);
    }
    EXPECT_EQ(back.PuzzleChanged(), game.PuzzleChanged());
    EXPECT_EQ(now.StatusGrid, was.StatusGrid);
  }
}

// Closing killed in the middle of keeping the game leaves the game kept
// before or the new one, whole, never a mix that fails to read.
TEST(KeptGame, AKilledWriteLeavesTheOldGameOrTheNewOneWhole) {
  vardeko::testing::TempFolder folder;
  const std::string path = folder.File("lastgame.vdk");
  KeptGame games[2];
  for (int i = 0; i < 2; ++i) {
    Game game;
    CellGrid puzzle(60, 60);
    puzzle[1][1] = 1 + i;
    game.OpenMadePuzzle(puzzle, CellGrid(60, 60, Water));
    games[i] = game.Keep();
  }
  WriteKeptGame(games[0], path);
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        for (int i = 0;; ++i) WriteKeptGame(games[i % 2], path);
      } catch (...) {
        ::_exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const KeptGame back = ReadKeptGame(path);  // throws on a torn file
    const Cell clue = back.position.Puzzle[1][1];
    EXPECT_TRUE(clue == 1 || clue == 2) << round;
  }
}

TEST(KeptGame, AFileThatIsNoKeptGameIsRefused) {
  vardeko::testing::TempFolder folder;
  const std::string path = folder.File("kept.vdk");
  for (const char* text : {"2\n2\n1-\n--\n",                                   // a plain puzzle
                           "2\n2\n1-\n--\nprogress\n1-\n--\nkept game 1\nmode=7\n",  // a bad field
                           "2\n2\n1-\n--\nprogress\n1-\n--\nkept game 1\nmode=0\nchanged=0\ntime=5\n"
                           "finished=0\nfile=x\nbookmark\n1\n"}) {             // a short bookmark
    SCOPED_TRACE(text);
    vardeko::testing::WriteBytes(path, text);
    EXPECT_THROW(ReadKeptGame(path), FileError);
  }
}

// The clock runs in Play mode while the player is there, on a puzzle, and
// stops for good when the puzzle is solved; a kept game keeps its time.
TEST(PlayTime, RunsOnlyWhileThePlayerPlaysAndStopsWhenSolved) {
  auto now = PlayClock::Clock::time_point{};
  Game game;
  game.SetTimeSource([&now] { return now; });
  GameTestAccess::SetPuzzle(game, GridFromPicture({"1.", ".."}));
  game.SetPlayerPresent(true);
  now += milliseconds(1000);
  EXPECT_EQ(game.PlayTime(), milliseconds(1000));
  game.SetPlayerPresent(false);  // the window lost the focus
  now += milliseconds(5000);
  game.SetPlayerPresent(true);
  game.ToggleMode();  // editing is no playing
  now += milliseconds(7000);
  game.Undo();
  now += milliseconds(500);
  EXPECT_EQ(game.PlayTime(), milliseconds(1500));
  game.Press(Press::Right, {}, 1, 2);
  game.Press(Press::Right, {}, 2, 1);
  ASSERT_TRUE(game.Press(Press::Right, {}, 2, 2).solved);
  EXPECT_TRUE(game.PlayFinished());
  now += milliseconds(9000);
  EXPECT_EQ(game.PlayTime(), milliseconds(1500));

  Game back;
  back.SetTimeSource([&now] { return now; });
  back.Continue(game.Keep());
  EXPECT_EQ(back.PlayTime(), milliseconds(1500));
  EXPECT_TRUE(back.PlayFinished());

  GameTestAccess::SetPuzzle(game, GridFromPicture({"1.", ".."}));  // a new puzzle starts at 0
  EXPECT_EQ(game.PlayTime(), milliseconds(0));
  EXPECT_FALSE(game.PlayFinished());
}

}  // namespace
}  // namespace vardeko::game
