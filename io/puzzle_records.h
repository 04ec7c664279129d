#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "io/text_lines.h"
#include "model/cell_grid.h"

namespace vardeko {

inline constexpr const char* kRecordsFileName = "records.txt";

// How far the player got with a puzzle. New is a puzzle without a record.
enum class PuzzleState { New, InProgress, Solved };

// What is kept of one puzzle between runs.
struct PuzzleRecord {
  PuzzleState State = PuzzleState::InProgress;
  // Whole seconds of the fastest solve; only a solved puzzle has one.
  std::optional<int> BestSeconds;
  // The board's marks as the player left them: the cell codes a progress
  // section holds, on a grid of the puzzle's size.
  std::optional<CellGrid> Progress;

  bool operator==(const PuzzleRecord&) const = default;
};

// The player's progress and best times over every puzzle, keyed by the
// puzzle's content, so a renamed or copied file keeps its record.
//
// The file is plain text: the line "vardeko-records 1", then one record a
// line, "KEY STATE [best=SECONDS] [progress=ROWS]", STATE being "solved"
// or "in-progress" and ROWS the progress rows joined by "/" in the puzzle
// file's progress symbols, a "." between two clues side by side. A line
// that does not read is skipped; the others still count.
class PuzzleRecords {
 public:
  // 16 hexadecimal digits that name the puzzle: a hash of its size and of
  // its clues and Border cells (marks and solution play no part).
  static std::string KeyOf(int rows, int cols, const CellGrid& puzzle);

  // Replaces the records with those of the file; a missing file holds
  // none. Throws FileError when the file is there but cannot be read (not
  // a regular file, larger than io reads, made by a later version); Save
  // then refuses to write over it, so what it holds is not lost.
  void Load(const std::string& path);
  // Writes every record to the file atomically; throws FileError when it
  // cannot, or when Load could not read the file that stands there.
  void Save(const std::string& path) const;

  // The text of the file, and the records from one: what Load and Save
  // read and write. A text of a later version throws FileError.
  std::string ToText() const;
  void LoadFromText(std::string_view text);

  // Nothing for a New puzzle.
  const PuzzleRecord* Find(const std::string& key) const;
  PuzzleState StateOf(const std::string& key) const;
  // A record of state New erases the key; a best time is kept only on a
  // solved record.
  void Set(const std::string& key, PuzzleRecord record);
  void Erase(const std::string& key);
  // Marks the puzzle solved and keeps the smaller of its best time and
  // `seconds` (below 0 counts as 0). The kept marks go: a solved puzzle
  // opens afresh.
  void RecordSolved(const std::string& key, int seconds);
  // Keeps the marks; a New puzzle becomes InProgress, a solved one stays
  // solved with its best time.
  void KeepProgress(const std::string& key, const CellGrid& progress);

  std::size_t Count() const { return records_.size(); }

 private:
  void TakeRecords(const TextLines& lines);

  std::map<std::string, PuzzleRecord> records_;  // ordered, so the file's lines keep their order
  std::optional<std::string> unread_path_;       // a file Load found but could not read
};

// The one-line form of a progress grid used in the file, and back; the
// reading gives nothing for text that is not one.
std::string EncodeProgress(const CellGrid& progress);
std::optional<CellGrid> DecodeProgress(std::string_view text);

}  // namespace vardeko
