/*
 * Runs the island status map on small pictures and compares it with letter maps of the same shape,
 * cell by cell. The cases fix how clues compete: they are served in row-major order, and land goes
 * to the first clue that reaches it. A second test checks that only the playing cells of the
 * status grid are written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/island_status.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

using testing::GridFromPicture;

// The two pictures must have equal dimensions, because the test indexes status by the size of
// board.
struct StatusCase {
  const char* name;
  std::vector<std::string> board;
  // C complete island, I incomplete island or stray land, . no island
  std::vector<std::string> status;
};

Cell StatusFromLetter(char ch) {
  return ch == 'C' ? IslandComplete : ch == 'I' ? IslandIncomplete : IslandNone;
}

TEST(ComputeIslandStatus, Cases) {
  // In "2o" over "o2" the first clue takes both land cells, giving 3 instead of 2, and the second
  // is left with 1 instead of 2, so both are incomplete. With "3o" over "o1" the same split gives
  // 3 and 1, and both are complete.
  const StatusCase cases[] = {
      {"a lone 1 is complete on a blank board", {"...", ".1."}, {"...", ".C."}},
      {"a lone 2 is incomplete", {"2.."}, {"I.."}},
      {"clue 3 with two land cells", {"3oo~"}, {"CCC."}},
      {"clue 3 with one land cell", {"3o~~"}, {"II.."}},
      {"clue 3 with three land cells", {"3ooo"}, {"IIII"}},
      {"land touching no clue", {"oo~", "~o#"}, {"II.", ".I."}},
      {"an Empty cell cuts land off", {"2.o"}, {"I.I"}},
      {"Water and Border cut land off", {"2~o", "#o."}, {"I.I", ".I."}},
      {"the first clue takes the shared land", {"2o", "#2"}, {"CC", ".I"}},
      {"both clues reach the land: the first takes it all", {"2o", "o2"}, {"II", "II"}},
      {"land behind the second clue is left to it", {"2o3oo"}, {"CCCCC"}},
      {"a second clue whose land was taken is alone", {"3o", "o1"}, {"CC", "CC"}},
      {"diagonal land is no part of the island", {"2.", ".o"}, {"I.", ".I"}},
      {"Empty, Water and Border are no island", {".~#"}, {"..."}},
  };
  // One mapper serves boards of different shapes, so state carried over from an earlier case would
  // show.
  IslandStatusMapper mapper;
  for (const StatusCase& test : cases) {
    const CellGrid board = GridFromPicture(test.board);
    CellGrid status(board.Rows(), board.Cols());
    mapper.ComputeIslandStatus(board.Rows(), board.Cols(), board, status);
    for (int r = 1; r <= board.Rows(); ++r)
      for (int c = 1; c <= board.Cols(); ++c)
        EXPECT_EQ(status[r][c], StatusFromLetter(test.status[r - 1][c - 1]))
            << test.name << " at row " << r << ", column " << c;
  }
}

TEST(ComputeIslandStatus, LeavesTheBoardAndTheStatusRingAlone) {
  const CellGrid board = GridFromPicture({"2o~", "oo1"});
  const CellGrid before = board;
  CellGrid status(2, 3);
  IslandStatusMapper mapper;
  mapper.ComputeIslandStatus(2, 3, board, status);
  EXPECT_EQ(board, before);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 4; ++c)
      if (r == 0 || r == 3 || c == 0 || c == 4) {
        EXPECT_EQ(status[r][c], Empty) << r << "," << c;
      }
}

}  // namespace
}  // namespace vardeko
