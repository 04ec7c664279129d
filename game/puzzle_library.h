#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/puzzle_records.h"

namespace vardeko::game {

// One puzzle file of the collection, as the puzzle browser lists it.
struct PuzzleEntry {
  std::string Path;
  std::string Name;  // the file name without ".vdk"
  // Set when the file could not be read (bad format, too large, not a
  // regular file): why, in the words of the error report. The fields
  // below are then left empty.
  std::optional<std::string> Problem;
  int Rows = 0;
  int Cols = 0;
  std::string Key;
  PuzzleState State = PuzzleState::New;
  std::optional<int> BestSeconds;

  bool Readable() const { return !Problem; }
};

struct PuzzleFolder {
  std::string Name;
  std::string Path;
  std::vector<PuzzleEntry> Puzzles;  // by name, "p2" before "p10"
};

// The collection under root (the program's "Puzzles" folder): the .vdk
// files directly in root as a folder named after it, first; then every
// subfolder holding .vdk files, Easy, Medium and Hard before the others
// by name. Each file is read only as far as its puzzle section, and its
// state and best time come from the records. A root that is not there
// lists nothing; one that cannot be listed throws FileError.
std::vector<PuzzleFolder> ListPuzzleFolders(const std::string& root, const PuzzleRecords& records);

// The path of the next puzzle after the current one in its folder that is
// not solved, going round to the folder's start; nothing when there is
// none. The current puzzle is found by its path, or else by its key (a
// copy of it elsewhere, a file renamed since the listing); copies of the
// current puzzle are never the next one.
std::optional<std::string> NextUnsolved(const std::vector<PuzzleFolder>& folders, const std::string& current_path,
                                        const std::string& current_key);

// The puzzle a browser selects at its start: the first one not solved, or
// else the first that could be read; nothing in an empty collection.
// Indexes into folders and into that folder's Puzzles.
std::optional<std::pair<std::size_t, std::size_t>> FirstUnsolved(const std::vector<PuzzleFolder>& folders);

// Whether name a comes before name b with runs of digits taken as
// numbers and letters in any case alike ("p2" < "P3" < "p10").
bool NaturalLess(const std::string& a, const std::string& b);

// The browser's columns: "10 x 12"; "new", "in progress", "solved"; the
// best time as PlayTimeText says it (empty without a time).
std::string SizeText(int rows, int cols);
std::string StateText(PuzzleState state);
std::string BestTimeText(std::optional<int> seconds);

}  // namespace vardeko::game
