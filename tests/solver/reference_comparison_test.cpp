// The solver against the plain sweep rendering of its algorithms, on many
// small random puzzles and positions: the same final boards, the same
// messages and the same board at every repaint.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/board_model.h"
#include "reference_solver.h"
#include "solver/generator/solution_generator.h"
#include "solver/rules/solver.h"
#include "solver/rules/trial_analysis.h"
#include "solver_test_support.h"

namespace vardeko {
namespace {

using testing::BoardRows;
using testing::RecordingHost;
using testing::ReferenceSolver;

std::string Describe(const CellGrid& grid) {
  std::string text;
  for (int r = 1; r <= grid.Rows(); ++r) {
    for (int c = 1; c <= grid.Cols(); ++c) text += testing::CellText(grid[r][c]);
    text += '\n';
  }
  return text;
}

// Any mix of cell kinds, contradictions included.
CellGrid RandomSoup(int rows, int cols, std::mt19937& rng) {
  // One draw from 0 to 99 picks the kind: 55 percent Empty, 15 Water, 12 Land, 4 Border and the
  // remaining 14 a clue from 1 to 6.
  CellGrid grid(rows, cols);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> clue(1, 6);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const int p = percent(rng);
      grid[r][c] = p < 55 ? Empty : p < 70 ? Water : p < 82 ? Land : p < 86 ? Border : clue(rng);
    }
  }
  return grid;
}

// The island limit is drawn once and kept for up to 20 attempts. The result is empty when all of
// them fail, and callers then skip the round.
std::optional<CellGrid> RandomSolution(int rows, int cols, std::mt19937& rng, int largest_island = 8) {
  GeneratorOptions options;
  options.max_island = std::uniform_int_distribution<int>(2, largest_island)(rng);
  for (int attempt = 0; attempt < 20; ++attempt)
    if (auto solution = GenerateSolution(rows, cols, rng, options)) return solution;
  return std::nullopt;
}

// A puzzle with part of its solution filled in, and now and then a wrong mark.
CellGrid PartlySolved(const CellGrid& solution, std::mt19937& rng) {
  CellGrid grid = PuzzleOf(solution);
  std::uniform_int_distribution<int> percent(0, 99);
  // Gives 0 to 49, the percentage of open cells to fill in: a draw of 61 reveals about 30 percent,
  // and a draw of 0 or 1 reveals nothing.
  const int reveal = percent(rng) / 2;
  for (int r = 1; r <= grid.Rows(); ++r) {
    for (int c = 1; c <= grid.Cols(); ++c) {
      // Clues are passed over, so only cells that are open in the puzzle can receive a mark, right
      // or wrong.
      if (grid[r][c] != Empty || percent(rng) >= reveal) continue;
      Cell cell = solution[r][c];
      // About 4 in 100 revealed cells get the opposite mark, which produces positions that can run
      // into contradictions.
      if (percent(rng) < 4) cell = cell == Water ? Land : Water;
      grid[r][c] = cell;
    }
  }
  return grid;
}

// What one command leaves behind. draws has one value per repaint, so two runs can be compared
// step by step and not just at the end.
struct Outcome {
  std::vector<std::string> board;
  std::vector<std::uint64_t> draws;
  std::vector<std::string> messages;
  std::uint8_t solved = 0;
};

enum class Command { Deduction, Hypothesis };

// Works for any solver that is built from a model and a host and has both commands. Each run gets
// its own model, so the two solvers cannot influence each other.
template <class SolverType>
Outcome Run(const CellGrid& position, Command command) {
  BoardModel model;
  model.Rows = position.Rows();
  model.Cols = position.Cols();
  model.AllocateGrids();
  model.Board.CopyFrom(position);
  RecordingHost host(model);
  SolverType solver(model, host);
  if (command == Command::Deduction) solver.SolveByDeduction(model.Rows, model.Cols);
  else solver.SolveByHypothesis(model.Rows, model.Cols);
  return {BoardRows(model), host.draws, host.messages, model.Solved};
}

void ExpectSameOutcome(const CellGrid& position, Command command) {
  const Outcome expected = Run<ReferenceSolver>(position, command);
  const Outcome actual = Run<Solver>(position, command);
  const std::string label = std::string(command == Command::Deduction ? "deduction" : "hypotheses") +
                            " on\n" + Describe(position);
  ASSERT_EQ(actual.board, expected.board) << label;
  ASSERT_EQ(actual.messages, expected.messages) << label;
  // The lengths must agree before the loop below indexes both lists with the same counter.
  ASSERT_EQ(actual.draws.size(), expected.draws.size()) << label;
  for (std::size_t i = 0; i < expected.draws.size(); ++i)
    ASSERT_EQ(actual.draws[i], expected.draws[i]) << "repaint " << i << ", " << label;
  ASSERT_EQ(actual.solved, 0) << label;
}

// Each rule alone, and both trials at every Empty cell.
void ExpectSameRules(const CellGrid& position) {
  const int rows = position.Rows();
  const int cols = position.Cols();
  const std::string label = Describe(position);
  BoardModel expected_model, actual_model;
  for (BoardModel* model : {&expected_model, &actual_model}) {
    model->Rows = rows;
    model->Cols = cols;
    model->AllocateGrids();
  }
  RecordingHost expected_host(expected_model), actual_host(actual_model);
  ReferenceSolver reference(expected_model, expected_host);
  // The reference opens its grids by a direct call because its rules are called here without a
  // command, which would allocate them. The scope below does the same for the solver.
  reference.Allocate(rows, cols);
  Solver solver(actual_model, actual_host);
  Solver::ScratchScope scratch(solver, rows, cols);
  // Two of the rules write to the board, so both boards return to the given position before the
  // next rule is compared.
  const auto reset = [&] {
    expected_model.Board.CopyFrom(position);
    actual_model.Board.CopyFrom(position);
  };

  reset();
  ASSERT_EQ(solver.CheckIslandGrowth(rows, cols), reference.CheckIslandGrowth(rows, cols)) << label;
  reset();
  ASSERT_EQ(solver.ExtendSingleExit(rows, cols), reference.ExtendSingleExit(rows, cols)) << label;
  ASSERT_EQ(actual_model.Board, expected_model.Board) << label;
  reset();
  ASSERT_EQ(solver.FillUnreachable(rows, cols), reference.FillUnreachable(rows, cols)) << label;
  ASSERT_EQ(actual_model.Board, expected_model.Board) << label;
  ASSERT_EQ(solver.WaterAdded, reference.WaterAdded) << label;

  reset();
  TrialAnalysis trials;
  // One analysis of the untouched position answers for every cell below, while the reference
  // really places each value and checks the whole board again.
  trials.Analyse(rows, cols, actual_model.Board);
  // The trial value has to go into the reference's own model, since its CheckIslandGrowth reads
  // the board from there.
  CellGrid& board = expected_model.Board;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (board[r][c] != Empty) continue;
      const int cell = board.Index(r, c);
      for (Cell value : {Water, Land}) {
        board[r][c] = value;
        const bool passes = expected_model.CheckPosition(rows, cols, board) &&
                            reference.CheckIslandGrowth(rows, cols);
        // Taken back before the assertion, so the next trial starts from the unchanged position.
        board[r][c] = Empty;
        const bool answered = value == Water ? trials.WaterTrialPasses(cell) : trials.LandTrialPasses(cell);
        ASSERT_EQ(answered, passes) << (value == Water ? "Water" : "Land") << " trial at row " << r
                                    << " column " << c << " of\n" << label;
      }
    }
  }
}

TEST(ReferenceComparison, RulesAndTrialsOnRandomPositions) {
  // A fixed seed makes a run repeatable with the same standard library, so a reported position
  // turns up again.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> size(1, 7);
  for (int round = 0; round < 3000; ++round) {
    const int rows = size(rng), cols = size(rng);
    ExpectSameRules(RandomSoup(rows, cols, rng));
    // A fatal assertion leaves only the helper it stands in, so the test has to ask for it and
    // stop; otherwise later rounds would go on after the first mismatch.
    if (::testing::Test::HasFatalFailure()) return;
    if (rows >= 2 && cols >= 2) {
      if (auto solution = RandomSolution(rows, cols, rng)) ExpectSameRules(PartlySolved(*solution, rng));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(ReferenceComparison, DeductionOnRandomPuzzlesAndPositions) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> size(1, 7);
  for (int round = 0; round < 1500; ++round) {
    const int rows = size(rng), cols = size(rng);
    ExpectSameOutcome(RandomSoup(rows, cols, rng), Command::Deduction);
    if (::testing::Test::HasFatalFailure()) return;
    // The generator is only asked for boards of at least two rows and two columns; narrower ones
    // are covered by the random mix above.
    if (rows < 2 || cols < 2) continue;
    if (auto solution = RandomSolution(rows, cols, rng)) {
      // The same solution serves twice: once as the bare puzzle and once with marks filled in.
      ExpectSameOutcome(PuzzleOf(*solution), Command::Deduction);
      ExpectSameOutcome(PartlySolved(*solution, rng), Command::Deduction);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Larger boards and islands, where the loop runs many cycles of its rules.
TEST(ReferenceComparison, DeductionOnLargerPuzzles) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> size(5, 10);
  for (int round = 0; round < 300; ++round) {
    const int rows = size(rng), cols = size(rng);
    // The limit of 16 replaces the default of 8, so an island may need many more extensions before
    // it is complete.
    if (auto solution = RandomSolution(rows, cols, rng, 16)) {
      ExpectSameOutcome(PuzzleOf(*solution), Command::Deduction);
      ExpectSameOutcome(PartlySolved(*solution, rng), Command::Deduction);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Boards stop at 6 by 6 and there are fewer rounds than in the small deduction test, because the
// command may run the whole deduction loop twice for each Empty cell it examines.
TEST(ReferenceComparison, HypothesesOnRandomPuzzlesAndPositions) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> size(1, 6);
  for (int round = 0; round < 600; ++round) {
    const int rows = size(rng), cols = size(rng);
    ExpectSameOutcome(RandomSoup(rows, cols, rng), Command::Hypothesis);
    if (::testing::Test::HasFatalFailure()) return;
    if (rows < 2 || cols < 2) continue;
    if (auto solution = RandomSolution(rows, cols, rng)) {
      ExpectSameOutcome(PuzzleOf(*solution), Command::Hypothesis);
      ExpectSameOutcome(PartlySolved(*solution, rng), Command::Hypothesis);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace vardeko
