// Placing a note over the board where it hides nothing the player needs.
#include "ui/platform/note_placement.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace vardeko::ui {

namespace {

constexpr int kGap = 2;  // between the note and a box it keeps clear of

}  // namespace

std::optional<NotePoint> PlaceNoteBox(const NoteBox& room, int width, int height, NotePoint wanted,
                                      const std::vector<NoteBox>& keep_clear) {
  if (width > room.width || height > room.height) return std::nullopt;
  const int max_x = room.Right() - width, max_y = room.Bottom() - height;
  // A nearest free place has each coordinate either at wanted's, at a
  // side of the room or flush against a box (moving it further towards
  // wanted would make it cover something or leave the room).
  std::vector<int> xs{std::clamp(wanted.x, room.left, max_x), room.left, max_x};
  std::vector<int> ys{std::clamp(wanted.y, room.top, max_y), room.top, max_y};
  for (const NoteBox& box : keep_clear) {
    xs.push_back(box.Right() + kGap);
    xs.push_back(box.left - kGap - width);
    ys.push_back(box.Bottom() + kGap);
    ys.push_back(box.top - kGap - height);
  }
  std::optional<NotePoint> best;
  long long best_distance = std::numeric_limits<long long>::max();
  for (const int x : xs) {
    if (x < room.left || x > max_x) continue;
    for (const int y : ys) {
      if (y < room.top || y > max_y) continue;
      const long long dx = x - wanted.x, dy = y - wanted.y;
      const long long distance = dx * dx + dy * dy;
      if (distance >= best_distance) continue;
      const NoteBox note{x, y, width, height};
      if (std::any_of(keep_clear.begin(), keep_clear.end(), [&](const NoteBox& box) { return box.Overlaps(note); }))
        continue;
      best = NotePoint{x, y};
      best_distance = distance;
    }
  }
  return best;
}

std::size_t NoteFirstLineWords(const std::string& text) {
  std::istringstream words(text.substr(0, text.find('\n')));
  std::size_t count = 0;
  for (std::string word; words >> word;) ++count;
  return count;
}

std::string NoteSummary(const std::string& text, std::size_t words) {
  const std::size_t line_end = text.find('\n');
  std::istringstream first(text.substr(0, line_end));
  std::string summary;
  std::string word;
  for (std::size_t k = 0; k < words && first >> word; ++k) summary += (summary.empty() ? "" : " ") + word;
  summary += summary.empty() ? "more..." : " more...";
  if (line_end != std::string::npos) summary += text.substr(line_end);
  return summary;
}

}  // namespace vardeko::ui
