// The two solver commands on every shipped puzzle: each ends agreeing with
// the puzzle's one solution (open cells allowed) or gives the position back
// with the message that it could not finish. Never a wrong cell, never a
// false "no solution".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/puzzle_file.h"
#include "solver/checked_solver_command.h"

namespace vardeko {
namespace {

namespace fs = std::filesystem;

class QuietHost : public SolverHost {
 public:
  void DrawBoard() override {}
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

TEST(SolverCommandsOnShippedPuzzles, AgreeWithTheSolutionOrGiveThePositionBack) {
  std::vector<fs::path> puzzles;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VARDEKO_SOURCE_DIR) / "Puzzles"))
    if (entry.path().extension() == ".vdk") puzzles.push_back(entry.path());
  std::sort(puzzles.begin(), puzzles.end());
  ASSERT_FALSE(puzzles.empty());
  for (const fs::path& path : puzzles) {
    TextLines lines;
    lines.LoadFromFile(path.string());
    const PuzzleReadResult read = ReadPuzzleLines(lines);
    ASSERT_TRUE(read.contents && read.contents->Solution) << path;
    for (const SolverCommand command : {SolverCommand::Deduction, SolverCommand::Hypothesis}) {
      SCOPED_TRACE(path.filename().string() + (command == SolverCommand::Hypothesis ? " with hypotheses" : ""));
      BoardModel model;
      model.FreeGrids();
      model.Rows = read.contents->Rows;
      model.Cols = read.contents->Cols;
      model.AllocateGrids();
      model.PuzzleGrid.CopyFrom(read.contents->Puzzle);
      model.RestorePuzzle();
      QuietHost host;
      const bool gave_back = RunCheckedSolverCommand(command, model, host);
      if (gave_back) {
        EXPECT_EQ(model.Board, model.PuzzleGrid);
        EXPECT_EQ(host.messages, std::vector<std::string>{kCouldNotFinishMessage});
        continue;
      }
      EXPECT_TRUE(host.messages.empty());
      const CellGrid& solution = *read.contents->Solution;
      for (int r = 1; r <= model.Rows; ++r)
        for (int c = 1; c <= model.Cols; ++c) {
          const Cell cell = model.Board[r][c];
          if (cell == Land || cell == Water) {
            EXPECT_EQ(cell, solution[r][c]) << r << "," << c;
          }
        }
    }
  }
}

}  // namespace
}  // namespace vardeko
