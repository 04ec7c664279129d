#include "game/puzzle_library.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "game/play_clock.h"
#include "io/file_error.h"
#include "io/message_quote.h"
#include "io/number_text.h"
#include "io/puzzle_file.h"
#include "io/regular_file.h"
#include "io/text_lines.h"

namespace vardeko::game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPuzzleExtension = ".vdk";
// The collection's own folders, easiest first, before any the player adds.
constexpr const char* kGradeFolders[] = {"Easy", "Medium", "Hard"};

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsPuzzleFileName(const std::string& name) {
  if (name.size() <= kPuzzleExtension.size()) return false;
  const std::string_view tail = std::string_view(name).substr(name.size() - kPuzzleExtension.size());
  return std::equal(tail.begin(), tail.end(), kPuzzleExtension.begin(),
                    [](char a, char b) { return Lower(a) == b; });
}

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Watches the bytes of a puzzle file as they come in and says when the
// size lines and the puzzle rows are all there; `cut` is then where the
// last of them ends. A first line that is no number ends it at once: the
// reading reports that.
class PuzzleHeadScanner {
 public:
  bool operator()(std::string_view bytes) {
    for (; scanned_ < bytes.size(); ++scanned_) {
      const char ch = bytes[scanned_];
      if (ch == '\n' && after_cr_) {  // the second half of a CR LF
        after_cr_ = false;
        continue;
      }
      after_cr_ = ch == '\r';
      if (ch != '\r' && ch != '\n') continue;
      ++lines_;
      if (lines_ == 1) {
        try {
          const std::int32_t rows = ParseDecimal(bytes.substr(0, scanned_));
          if (rows < 1) return Done();
          needed_ = static_cast<std::uint64_t>(rows) + 2;
        } catch (const FileError&) {
          return Done();
        }
      }
      if (lines_ >= needed_) return Done();
    }
    return false;
  }

  std::optional<std::size_t> cut;

 private:
  bool Done() {
    cut = scanned_;
    return true;
  }

  std::size_t scanned_ = 0;
  std::uint64_t lines_ = 0;
  std::uint64_t needed_ = UINT64_MAX;
  bool after_cr_ = false;
};

PuzzleEntry ReadEntry(const fs::path& path, const std::string& file_name, const PuzzleRecords& records) {
  PuzzleEntry entry;
  entry.Path = path.string();
  entry.Name = file_name.substr(0, file_name.size() - kPuzzleExtension.size());
  try {
    PuzzleHeadScanner scanner;
    std::string head = ReadRegularFileHead(entry.Path, std::ref(scanner));
    if (scanner.cut) head.resize(*scanner.cut);
    // Only the size lines and the puzzle rows are handed on, so the
    // reading never looks for a solution or progress.
    TextLines lines;
    lines.LoadFromText(head);
    const PuzzleReadResult read = ReadPuzzleLines(lines);
    if (!read.contents) {
      entry.Problem = "A clue in the puzzle is below 1 or above 99.";
      return entry;
    }
    entry.Rows = read.contents->Rows;
    entry.Cols = read.contents->Cols;
    entry.Key = PuzzleRecords::KeyOf(entry.Rows, entry.Cols, read.contents->Puzzle);
  } catch (const FileError& error) {
    entry.Problem = error.what();
    return entry;
  }
  if (const PuzzleRecord* record = records.Find(entry.Key)) {
    entry.State = record->State;
    entry.BestSeconds = record->BestSeconds;
  }
  return entry;
}

// The puzzle files directly in a folder, by name. A folder that cannot be
// listed gives none.
std::vector<PuzzleEntry> ReadFolderEntries(const fs::path& folder, const PuzzleRecords& records) {
  std::vector<std::pair<fs::path, std::string>> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsHidden(name) || !IsPuzzleFileName(name)) continue;
    std::error_code kind_error;
    if (it->is_directory(kind_error)) continue;
    files.emplace_back(it->path(), name);
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return NaturalLess(a.second, b.second); });
  std::vector<PuzzleEntry> entries;
  entries.reserve(files.size());
  for (const auto& [path, name] : files) entries.push_back(ReadEntry(path, name, records));
  return entries;
}

std::string FolderName(const fs::path& root) {
  fs::path normal = root.lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();
  const std::string name = normal.filename().string();
  return name.empty() ? root.string() : name;
}

// Where a folder stands in the list: the grades in their order, then the
// others.
int GradeRank(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kGradeFolders[i]) return i;
  return 3;
}

std::string Comparable(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace

bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Compare the runs as numbers: without leading zeros, the longer is
      // larger, and runs of one length compare digit by digit.
      while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
      while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
      std::size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      if (ei - i != ej - j) return ei - i < ej - j;
      const int order = a.compare(i, ei - i, b, j, ej - j);
      if (order != 0) return order < 0;
      i = ei;
      j = ej;
      continue;
    }
    const char ca = Lower(a[i]), cb = Lower(b[j]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    ++i;
    ++j;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  return a < b;  // alike but for case or leading zeros: a fixed order still
}

std::vector<PuzzleFolder> ListPuzzleFolders(const std::string& root, const PuzzleRecords& records) {
  const fs::path root_path(root);
  std::error_code error;
  const fs::file_status status = fs::status(root_path, error);
  if (status.type() == fs::file_type::not_found) return {};
  if (error) throw FileError("Cannot open the folder " + QuotedForMessage(root) + ". " + error.message());
  if (!fs::is_directory(status)) throw FileError("Cannot open the folder " + QuotedForMessage(root) + ". It is not a folder.");

  std::vector<PuzzleFolder> folders;
  PuzzleFolder own{FolderName(root_path), root, ReadFolderEntries(root_path, records)};
  if (!own.Puzzles.empty()) folders.push_back(std::move(own));

  std::vector<std::pair<fs::path, std::string>> subfolders;
  fs::directory_iterator it(root_path, error);
  if (error) throw FileError("Cannot open the folder " + QuotedForMessage(root) + ". " + error.message());
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code kind_error;
    if (!IsHidden(name) && it->is_directory(kind_error)) subfolders.emplace_back(it->path(), name);
  }
  std::sort(subfolders.begin(), subfolders.end(), [](const auto& a, const auto& b) {
    const int ra = GradeRank(a.second), rb = GradeRank(b.second);
    return ra != rb ? ra < rb : NaturalLess(a.second, b.second);
  });
  for (const auto& [path, name] : subfolders) {
    PuzzleFolder folder{name, path.string(), ReadFolderEntries(path, records)};
    if (!folder.Puzzles.empty()) folders.push_back(std::move(folder));
  }
  return folders;
}

std::optional<std::string> NextUnsolved(const std::vector<PuzzleFolder>& folders, const std::string& current_path,
                                        const std::string& current_key) {
  const PuzzleFolder* folder = nullptr;
  std::size_t index = 0;
  const std::string wanted = Comparable(current_path);
  for (const PuzzleFolder& each : folders)
    for (std::size_t i = 0; i < each.Puzzles.size() && !folder; ++i)
      if (Comparable(each.Puzzles[i].Path) == wanted) {
        folder = &each;
        index = i;
      }
  for (const PuzzleFolder& each : folders)
    for (std::size_t i = 0; i < each.Puzzles.size() && !folder && !current_key.empty(); ++i)
      if (each.Puzzles[i].Key == current_key) {
        folder = &each;
        index = i;
      }
  if (!folder) return std::nullopt;

  const std::string& found_key = folder->Puzzles[index].Key;
  const std::size_t count = folder->Puzzles.size();
  for (std::size_t step = 1; step < count; ++step) {
    const PuzzleEntry& entry = folder->Puzzles[(index + step) % count];
    if (!entry.Readable() || entry.State == PuzzleState::Solved) continue;
    if (entry.Key == found_key || entry.Key == current_key) continue;  // the same puzzle again
    return entry.Path;
  }
  return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> FirstUnsolved(const std::vector<PuzzleFolder>& folders) {
  std::optional<std::pair<std::size_t, std::size_t>> first_readable;
  for (std::size_t f = 0; f < folders.size(); ++f)
    for (std::size_t p = 0; p < folders[f].Puzzles.size(); ++p) {
      const PuzzleEntry& entry = folders[f].Puzzles[p];
      if (!entry.Readable()) continue;
      if (entry.State != PuzzleState::Solved) return std::make_pair(f, p);
      if (!first_readable) first_readable = std::make_pair(f, p);
    }
  return first_readable;
}

std::string SizeText(int rows, int cols) { return std::to_string(rows) + " x " + std::to_string(cols); }

std::string StateText(PuzzleState state) {
  switch (state) {
    case PuzzleState::New: return "new";
    case PuzzleState::InProgress: return "in progress";
    case PuzzleState::Solved: return "solved";
  }
  return "";
}

std::string BestTimeText(std::optional<int> seconds) {
  if (!seconds) return "";
  return PlayTimeText(std::chrono::seconds(*seconds));
}

}  // namespace vardeko::game
