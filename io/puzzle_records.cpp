#include "io/puzzle_records.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/message_quote.h"
#include "io/number_text.h"
#include "io/puzzle_file.h"
#include "io/save_error.h"
#include "io/text_lines.h"

namespace vardeko {

namespace {

constexpr std::string_view kFormatName = "vardeko-records";
constexpr int kFormatVersion = 1;
constexpr std::string_view kSolvedWord = "solved";
constexpr std::string_view kInProgressWord = "in-progress";
constexpr std::string_view kBestField = "best=";
constexpr std::string_view kProgressField = "progress=";
constexpr std::size_t kKeyDigits = 16;

// The symbol of a cell that is no clue, in the puzzle file's progress
// section; the key uses the puzzle section's, where marks are all "-".
char ProgressSymbol(Cell cell) { return SymbolFor(Section::Progress, cell); }

char PuzzleSymbol(Cell cell) { return SymbolFor(Section::Puzzle, cell); }

// Rows joined by "/", each cell a symbol or a clue's digits, with "." only
// between two clues side by side, where the digits would run together.
template <typename SymbolOf>
std::string GridText(int rows, int cols, const CellGrid& grid, SymbolOf symbol_of) {
  std::string text;
  text.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols + 1));
  for (int r = 1; r <= rows; ++r) {
    if (r > 1) text += '/';
    bool after_clue = false;
    for (int c = 1; c <= cols; ++c) {
      const Cell cell = r <= grid.Rows() && c <= grid.Cols() ? grid[r][c] : Empty;
      if (IsClue(cell)) {
        if (after_clue) text += '.';
        text += std::to_string(cell);
        after_clue = true;
      } else {
        text += symbol_of(cell);
        after_clue = false;
      }
    }
  }
  return text;
}

// A grid of no cells would write as no text, which reads as no progress.
bool HasCells(const CellGrid& grid) { return grid.Rows() > 0 && grid.Cols() > 0; }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// One progress row's cells; false when the text is not one.
bool DecodeRow(std::string_view text, std::vector<Cell>& cells) {
  std::size_t p = 0;
  while (p < text.size()) {
    const char ch = text[p];
    if (IsDigit(ch)) {
      std::size_t end = p;
      while (end < text.size() && IsDigit(text[end])) ++end;
      try {
        cells.push_back(ParseDecimal(text.substr(p, end - p)));
      } catch (const FileError&) {
        return false;  // too large for a cell
      }
      p = end;
      if (p < text.size() && text[p] == '.') {
        if (p + 1 >= text.size() || !IsDigit(text[p + 1])) return false;
        ++p;
      }
      continue;
    }
    if (!IsSymbol(Section::Progress, ch)) return false;
    cells.push_back(SymbolCell(Section::Progress, ch));
    ++p;
  }
  return true;
}

bool IsKey(std::string_view text) {
  if (text.size() != kKeyDigits) return false;
  for (const char ch : text)
    if (!IsDigit(ch) && !(ch >= 'a' && ch <= 'f')) return false;
  return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t p = 0;
  while (p < line.size()) {
    const std::size_t end = std::min(line.find(' ', p), line.size());
    if (end > p) fields.push_back(line.substr(p, end - p));
    p = end + 1;
  }
  return fields;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The version a format line names, or nothing when the line is none.
std::optional<std::int32_t> FormatVersion(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 2 || fields[0] != kFormatName) return std::nullopt;
  try {
    return ParseDecimal(fields[1]);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// One record line; nothing when it does not read. Fields of a name this
// version does not know are passed over.
std::optional<std::pair<std::string, PuzzleRecord>> ReadRecordLine(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() < 2 || !IsKey(fields[0])) return std::nullopt;
  PuzzleRecord record;
  if (fields[1] == kSolvedWord) record.State = PuzzleState::Solved;
  else if (fields[1] == kInProgressWord) record.State = PuzzleState::InProgress;
  else return std::nullopt;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    if (StartsWith(field, kBestField)) {
      const std::string_view digits = field.substr(kBestField.size());
      if (digits.empty() || !IsDigit(digits[0])) return std::nullopt;
      try {
        record.BestSeconds = ParseDecimal(digits);
      } catch (const FileError&) {
        return std::nullopt;
      }
    } else if (StartsWith(field, kProgressField)) {
      record.Progress = DecodeProgress(field.substr(kProgressField.size()));
      if (!record.Progress) return std::nullopt;
    }
  }
  if (record.State != PuzzleState::Solved) record.BestSeconds.reset();
  return std::make_pair(std::string(fields[0]), std::move(record));
}

// FNV-1a, 64 bits: stable across runs and machines, and quick.
std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char ch : text) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

std::string EncodeProgress(const CellGrid& progress) {
  return GridText(progress.Rows(), progress.Cols(), progress, ProgressSymbol);
}

std::optional<CellGrid> DecodeProgress(std::string_view text) {
  std::vector<Cell> cells;
  int rows = 0;
  std::size_t cols = 0;
  std::size_t p = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('/', p), text.size());
    const std::size_t before = cells.size();
    if (!DecodeRow(text.substr(p, end - p), cells)) return std::nullopt;
    const std::size_t row_cells = cells.size() - before;
    if (row_cells == 0 || (rows > 0 && row_cells != cols)) return std::nullopt;
    cols = row_cells;
    ++rows;
    if (end == text.size()) break;
    p = end + 1;
  }
  // Every cell took a character, so the grid is no larger than the text.
  CellGrid grid(rows, static_cast<int>(cols));
  for (int r = 1; r <= rows; ++r)
    for (std::size_t c = 1; c <= cols; ++c)
      grid[r][c] = cells[static_cast<std::size_t>(r - 1) * cols + (c - 1)];
  return grid;
}

std::string PuzzleRecords::KeyOf(int rows, int cols, const CellGrid& puzzle) {
  const std::string canonical =
      std::to_string(rows) + " " + std::to_string(cols) + ":" + GridText(rows, cols, puzzle, PuzzleSymbol);
  const std::uint64_t hash = Fnv1a64(canonical);
  std::string key = FormatHex(static_cast<std::uint32_t>(hash >> 32), 8) + FormatHex(static_cast<std::uint32_t>(hash), 8);
  for (char& ch : key)
    if (ch >= 'A' && ch <= 'F') ch = static_cast<char>(ch - 'A' + 'a');
  return key;
}

void PuzzleRecords::Load(const std::string& path) {
  records_.clear();
  unread_path_.reset();
  TextLines lines;
  try {
    lines.LoadFromFile(path);
    TakeRecords(lines);
  } catch (const FileError& error) {
    // A missing file is a player without records. Whatever else stands in
    // its place may hold them, so it is never written over.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return;
    unread_path_ = path;
    if (lines.Count() == 0) throw;
    throw FileError("The records file " + QuotedForMessage(path) + " " + error.what());
  }
}

void PuzzleRecords::Save(const std::string& path) const {
  if (unread_path_ && *unread_path_ == path)
    ThrowCannotCreate(path, "It could not be read at start-up, so it is left as it is and the records are not saved.");
  WriteFileAtomically(path, ToText());
}

std::string PuzzleRecords::ToText() const {
  std::string text = std::string(kFormatName) + " " + std::to_string(kFormatVersion) + "\r\n";
  for (const auto& [key, record] : records_) {
    text += key;
    text += ' ';
    text += record.State == PuzzleState::Solved ? kSolvedWord : kInProgressWord;
    if (record.BestSeconds) text += " " + std::string(kBestField) + std::to_string(*record.BestSeconds);
    if (record.Progress) text += " " + std::string(kProgressField) + EncodeProgress(*record.Progress);
    text += "\r\n";
  }
  return text;
}

void PuzzleRecords::LoadFromText(std::string_view text) {
  records_.clear();
  TextLines lines;
  lines.LoadFromText(text);
  TakeRecords(lines);
}

void PuzzleRecords::TakeRecords(const TextLines& lines) {
  const std::optional<std::int32_t> version = FormatVersion(lines.Line(0));
  if (version && *version > kFormatVersion) {
    records_.clear();
    throw FileError("was written by a later version of the program (" + QuotedForMessage(lines.Line(0)) +
                    "), so it is left as it is.");
  }
  // Without its first line the records still read: one damaged line must
  // not cost the rest.
  for (std::size_t i = version ? 1 : 0; i < lines.Count(); ++i)
    if (auto entry = ReadRecordLine(lines.Line(i))) records_[entry->first] = std::move(entry->second);
}

const PuzzleRecord* PuzzleRecords::Find(const std::string& key) const {
  const auto found = records_.find(key);
  return found == records_.end() ? nullptr : &found->second;
}

PuzzleState PuzzleRecords::StateOf(const std::string& key) const {
  const PuzzleRecord* record = Find(key);
  return record ? record->State : PuzzleState::New;
}

void PuzzleRecords::Set(const std::string& key, PuzzleRecord record) {
  if (record.State == PuzzleState::New) {
    Erase(key);
    return;
  }
  if (record.State != PuzzleState::Solved) record.BestSeconds.reset();
  if (record.BestSeconds && *record.BestSeconds < 0) record.BestSeconds = 0;
  if (record.Progress && !HasCells(*record.Progress)) record.Progress.reset();
  records_[key] = std::move(record);
}

void PuzzleRecords::Erase(const std::string& key) { records_.erase(key); }

void PuzzleRecords::RecordSolved(const std::string& key, int seconds) {
  PuzzleRecord& record = records_[key];
  const int time = seconds < 0 ? 0 : seconds;
  if (record.State != PuzzleState::Solved || !record.BestSeconds || time < *record.BestSeconds)
    record.BestSeconds = time;
  record.State = PuzzleState::Solved;
  record.Progress.reset();
}

void PuzzleRecords::KeepProgress(const std::string& key, const CellGrid& progress) {
  PuzzleRecord& record = records_[key];  // a new one is InProgress
  if (HasCells(progress)) record.Progress = progress;
}

}  // namespace vardeko
