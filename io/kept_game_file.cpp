#include "io/kept_game_file.h"

#include <charconv>

#include "io/file_error.h"
#include "io/text_lines.h"

namespace vardeko {

namespace {

constexpr const char* kHeader = "kept game 1";
constexpr const char* kBookmarkHeader = "bookmark";

std::string Field(const char* name, const std::string& value) { return std::string(name) + "=" + value; }

// The value of "name=value" at the line, or a fault naming what is missing.
std::string_view ValueOf(const TextLines& lines, std::size_t index, std::string_view name) {
  const std::string_view line = lines.Line(index);
  if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != '=')
    throw FileError("Line " + std::to_string(index + 1) + " of the kept game: \"" + std::string(name) +
                    "=\" was expected.");
  return line.substr(name.size() + 1);
}

std::int64_t NumberOf(const TextLines& lines, std::size_t index, std::string_view name, std::int64_t low,
                      std::int64_t high) {
  const std::string_view text = ValueOf(lines, index, name);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw FileError("Line " + std::to_string(index + 1) + " of the kept game: \"" + std::string(name) +
                    "\" has no valid value.");
  return value;
}

}  // namespace

void WriteKeptGame(const KeptGame& game, const std::string& path) {
  const PuzzleFileContents& p = game.position;
  TextLines lines;
  WritePuzzleLines(lines, p.Rows, p.Cols, p.Puzzle, p.Solution ? &*p.Solution : nullptr,
                   p.Progress ? &*p.Progress : nullptr);
  lines.Append(kHeader);
  lines.Append(Field("mode", std::to_string(game.mode)));
  lines.Append(Field("changed", game.changed ? "1" : "0"));
  lines.Append(Field("time", std::to_string(game.play_milliseconds)));
  lines.Append(Field("finished", game.finished ? "1" : "0"));
  // Last, as it may hold anything a path holds but a line break.
  lines.Append(Field("file", game.file_name));
  lines.Append(kBookmarkHeader);
  for (int r = 1; r <= p.Rows; ++r) lines.Append(FormatSectionRow(Section::Progress, game.bookmark[r], p.Cols));
  lines.SaveToFile(path);
}

KeptGame ReadKeptGame(const std::string& path) {
  TextLines lines;
  lines.LoadFromFile(path);
  PuzzleReadResult read = ReadPuzzleLines(lines);
  if (!read.contents) throw FileError("The kept game holds a clue below 1 or above 99.");
  KeptGame game;
  game.position = std::move(*read.contents);
  const PuzzleFileContents& p = game.position;
  if (!p.Progress) throw FileError("The kept game has no board.");
  const auto rows = static_cast<std::size_t>(p.Rows);
  std::size_t at = 2 + rows + (p.Solution ? rows + 1 : 0) + rows + 1;
  if (lines.Line(at) != kHeader) throw FileError("This is not a game the program kept.");
  game.mode = static_cast<int>(NumberOf(lines, ++at, "mode", 0, 1));
  game.changed = NumberOf(lines, ++at, "changed", 0, 1) != 0;
  game.play_milliseconds = NumberOf(lines, ++at, "time", 0, std::int64_t{1} << 50);
  game.finished = NumberOf(lines, ++at, "finished", 0, 1) != 0;
  game.file_name = std::string(ValueOf(lines, ++at, "file"));
  if (lines.Line(++at) != kBookmarkHeader) throw FileError("The kept game has no bookmark.");
  game.bookmark = ReadSectionGrid(Section::Progress, lines, at + 1, p.Rows, p.Cols);
  return game;
}

}  // namespace vardeko
