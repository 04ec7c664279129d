/*
 * Plays each .vdk under Puzzles/ to its end through the window's mouse handler and checks that the
 * board matches the solution stored in the file. ShippedPuzzles lists the files as test
 * parameters. The test opens one, has FloodOrder turn its solution into a list of land presses and
 * a list of water presses, and plays them in that order.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>
#include <deque>

#include "io/puzzle_file.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

// Every puzzle that ships is played to the end in the window, press by
// press, as a person would: land grown outwards from the clues, then water
// spread from one cell so it stays one region.
class SamplePuzzleTest : public WindowTest, public ::testing::WithParamInterface<std::string> {};

// Walks the solution breadth first and returns the cells to press. For land the queue starts with
// every clue, so the islands grow side by side; for water it starts with the first water cell in
// reading order, because queue.empty() holds only until then. Clues are walked from but not
// returned. A cell cut off from its start is left out, so the board comparison in the test fails
// on it.
std::vector<std::pair<int, int>> FloodOrder(const CellGrid& solution, int rows, int cols, bool land) {
  std::vector<std::pair<int, int>> order;
  std::vector<std::vector<bool>> seen(rows + 2, std::vector<bool>(cols + 2, false));
  std::deque<std::pair<int, int>> queue;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const Cell v = solution[r][c];
      const bool start = land ? v > 0 : (v == Water && queue.empty());
      if (start) {
        queue.emplace_back(r, c);
        seen[r][c] = true;
      }
    }
  while (!queue.empty()) {
    const auto [r, c] = queue.front();
    queue.pop_front();
    if (solution[r][c] == (land ? Land : Water)) order.emplace_back(r, c);
    for (const auto& [nr, nc] : {std::pair{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}}) {
      if (nr < 1 || nr > rows || nc < 1 || nc > cols || seen[nr][nc]) continue;
      if (solution[nr][nc] != (land ? Land : Water)) continue;
      seen[nr][nc] = true;
      queue.emplace_back(nr, nc);
    }
  }
  return order;
}

TEST_P(SamplePuzzleTest, IsSolvedByHandInTheWindow) {
  StartForm();
  OpenPuzzle(std::filesystem::path(VARDEKO_SOURCE_DIR) / "Puzzles" / GetParam());
  // The message is built only when the assertion fails, so front() is not called on an empty list.
  ASSERT_TRUE(dialogs.error_reports.empty()) << dialogs.error_reports.front();
  ASSERT_TRUE(form->HasSolution);
  const int rows = form->Model.Rows;
  const int cols = form->Model.Cols;
  EXPECT_GE(rows, 5);
  EXPECT_GE(cols, 5);
  const CellGrid solution = form->Model.SolutionGrid;
  auto land = FloodOrder(solution, rows, cols, true);
  auto water = FloodOrder(solution, rows, cols, false);
  for (const auto& [r, c] : land) Press(MouseButton::Left, r, c);
  for (const auto& [r, c] : water) Press(MouseButton::Right, r, c);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) ASSERT_EQ(form->Model.Board[r][c], solution[r][c]) << r << "," << c;
  // The last press completed it: the save offer came once.
  EXPECT_EQ(dialogs.ok_cancel_texts, std::vector<std::string>{"\t    Save solution?"});
  EXPECT_EQ(CellColor(land.front().first, land.front().second), kLandFull);
}

// Every .vdk below Puzzles/, as a path relative to it.
std::vector<std::string> ShippedPuzzles() {
  const auto root = std::filesystem::path(VARDEKO_SOURCE_DIR) / "Puzzles";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".vdk")
      found.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  // Directory iteration has no set order; sorting keeps the order of the tests stable.
  std::sort(found.begin(), found.end());
  return found;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SamplePuzzleTest, ::testing::ValuesIn(ShippedPuzzles()),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores here, so
                           // a/b-1.vdk becomes a_b_1. Names must also be unique: b-1.vdk and
                           // b_1.vdk in one folder would clash.
                           std::string name = info.param.substr(0, info.param.rfind('.'));
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace vardeko::ui::testing
