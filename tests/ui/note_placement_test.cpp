// Where a note goes over the board: nearest its point, inside the room,
// covering none of the boxes it keeps clear of; and its summary.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/platform/note_placement.h"

namespace vardeko::ui {
namespace {

struct PlacementCase {
  const char* what;
  NoteBox room;
  int width, height;
  NotePoint wanted;
  std::vector<NoteBox> keep_clear;
  std::optional<NotePoint> expected;
};

TEST(NotePlacement, GoesNearestItsPointInsideTheRoomAndClearOfTheBoxes) {
  const NoteBox room{0, 20, 300, 200};  // below a menu bar 20 high
  const std::vector<PlacementCase> cases = {
      {"free: at its point", room, 100, 40, {50, 60}, {}, NotePoint{50, 60}},
      {"past the right edge: moved in", room, 100, 40, {250, 60}, {}, NotePoint{200, 60}},
      {"past the bottom edge: moved up", room, 100, 40, {50, 210}, {}, NotePoint{50, 180}},
      {"above the room: moved down", room, 100, 40, {50, 0}, {}, NotePoint{50, 20}},
      // A cell right under its point: the note goes just below it.
      {"a box under its point", room, 100, 40, {50, 60}, {{60, 50, 20, 20}}, NotePoint{50, 72}},
      // A box at the bottom edge that the clamped note would cover: the
      // nearest free place is just above it.
      {"a box at the bottom edge", room, 100, 40, {0, 200}, {{0, 200, 20, 20}}, NotePoint{22, 180}},
      {"a column of boxes beside a narrow room", NoteBox{0, 0, 120, 100}, 100, 40, {0, 0},
       {{0, 0, 20, 100}}, NotePoint{20, 0}},  // flush: no room for the gap
      {"boxes everywhere: no place", NoteBox{0, 0, 120, 100}, 100, 40, {0, 0},
       {{0, 0, 60, 100}, {60, 0, 60, 100}}, std::nullopt},
      {"a note larger than the room", room, 400, 40, {0, 20}, {}, std::nullopt},
  };
  for (const PlacementCase& c : cases) {
    const auto placed = PlaceNoteBox(c.room, c.width, c.height, c.wanted, c.keep_clear);
    ASSERT_EQ(placed.has_value(), c.expected.has_value()) << c.what;
    if (!placed) continue;
    EXPECT_EQ(placed->x, c.expected->x) << c.what;
    EXPECT_EQ(placed->y, c.expected->y) << c.what;
    const NoteBox note{placed->x, placed->y, c.width, c.height};
    for (const NoteBox& box : c.keep_clear) EXPECT_FALSE(note.Overlaps(box)) << c.what;
  }
}

TEST(NotePlacement, ASummaryKeepsTheFirstWordsAndTheKeyLine) {
  const std::string text = "Suppose row 3, column 5 were water; then it breaks.\nH: step 1 of 4.";
  EXPECT_EQ(NoteFirstLineWords(text), 10u);
  EXPECT_EQ(NoteSummary(text, 3), "Suppose row 3, more...\nH: step 1 of 4.");
  EXPECT_EQ(NoteSummary(text, 0), "more...\nH: step 1 of 4.");
  EXPECT_EQ(NoteSummary("One line only.", 2), "One line more...");
}

}  // namespace
}  // namespace vardeko::ui
