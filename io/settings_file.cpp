#include "io/settings_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "io/file_error.h"
#include "io/message_quote.h"
#include "io/number_text.h"
#include "io/save_error.h"

namespace vardeko {

namespace {

// Ties a settings line to the field that holds its colour. An entry's index in kColorLines is also
// its line index in the file, so reordering the table changes the file format.
struct ColorLine {
  const char* prefix;  // written before the hexadecimal digits
  std::int32_t SettingsFile::*color;
};

const ColorLine kColorLines[6] = {
    {"Empty=0x", &SettingsFile::ColorEmpty},   {"Land=0x", &SettingsFile::ColorLand},
    {"LandFull=0x", &SettingsFile::ColorLandFull}, {"Water=0x", &SettingsFile::ColorWater},
    {"Fon=0x", &SettingsFile::ColorFon},       {"Border=0x", &SettingsFile::ColorBorder},
};

constexpr std::size_t kSizeLine = 6;
constexpr std::size_t kSpecifiedLines = 7;
constexpr const char* kSizePrefix = "Size=";

}  // namespace

void SettingsFile::Read(const std::string& start_dir, int& CellScale) {
  StartDir = start_dir;
  SettingsMemo.Clear();
  keep_unread_file_ = false;
  try {
    SettingsMemo.LoadFromFile(Path());
  } catch (const FileError&) {
    // Only a file that is not there at all is made at close: whatever else
    // stands in its place may be something of the user's.
    struct stat info {};
    keep_unread_file_ = ::lstat(Path().c_str(), &info) == 0 || errno != ENOENT;
    throw;
  }
  ReadFromLines(CellScale);
}

void SettingsFile::ReadFromLines(int& CellScale) {
  for (std::size_t line = 0; line < 6; ++line) {
    // The value starts at the "0" of "0x": just after the prefix's "=".
    const std::string_view text = SettingsMemo.Line(line);
    const std::string prefix = kColorLines[line].prefix;
    // Only the position counts; the name on the line is not compared. "Empty=0x" has 8 characters,
    // so the value starts at index 6 and the 8 characters "0xBBGGRR" are taken.
    const std::size_t start = prefix.size() - 2;
    // substr throws when the start lies past the end, so a line that is too short gives an empty
    // value, which ParseInteger refuses.
    const std::string value(start < text.size() ? text.substr(start, 8) : std::string_view());
    try {
      this->*kColorLines[line].color = ParseInteger(value);
    } catch (const FileError&) {
      throw FileError("settings.ini, line " + std::to_string(line + 1) + ": " + QuotedForMessage(value, '\'') +
                      " is not a valid colour value.");
    }
  }

  const std::string_view size_text = SettingsMemo.Line(kSizeLine);
  // "Size=" fills indices 0 to 4 and the digit is at 5. A missing line reads as empty and is
  // caught here too.
  if (size_text.size() < 6)
    throw FileError("settings.ini, line 7: the size line " + QuotedForMessage(size_text) + " has no size digit.");
  std::int32_t scale = 0;
  try {
    // One character can only parse as 0 to 9; a lone sign or "$" is refused.
    scale = ParseInteger(size_text.substr(5, 1));
  } catch (const FileError&) {
    throw FileError("settings.ini, line 7: " + QuotedForMessage(size_text.substr(5, 1), '\'') +
                    " is not a size digit.");
  }
  // A size of 0 would make every cell zero pixels wide; keep the scale.
  if (scale >= 1) CellScale = scale;
}

void SettingsFile::ReplaceSizeLine(int CellScale) {
  SettingsMemo.Replace(kSizeLine, kSizePrefix + std::to_string(CellScale));
}

void SettingsFile::Rebuild(int CellScale) {
  // Copied out before the list is cleared. The min below covers a list with fewer than seven
  // lines, where no extras remain.
  std::vector<std::string> extras = SettingsMemo.Lines();
  extras.erase(extras.begin(), extras.begin() + static_cast<std::ptrdiff_t>(std::min(extras.size(), kSpecifiedLines)));
  SettingsMemo.Clear();
  // Leading zeros keep the digits where ReadFromLines expects them: 255 is written as "0x0000FF".
  for (const ColorLine& line : kColorLines)
    SettingsMemo.Append(line.prefix + FormatHex(static_cast<std::uint32_t>(this->*line.color), 6));
  SettingsMemo.Append(kSizePrefix + std::to_string(CellScale));
  for (const std::string& line : extras) SettingsMemo.Append(line);
}

// The '=' right after the key keeps "Key" from matching "KeyTwo=1". A line "Key=" gives an empty
// string, distinct from nullopt for a missing key; the first match wins.
std::optional<std::string> SettingsFile::Extra(std::string_view key) const {
  for (std::size_t i = kSpecifiedLines; i < SettingsMemo.Count(); ++i) {
    const std::string_view line = SettingsMemo.Line(i);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
      return std::string(line.substr(key.size() + 1));
  }
  return std::nullopt;
}

void SettingsFile::SetExtra(std::string_view key, std::string_view value) {
  // With fewer than seven lines, an appended extra would land where a colour or the size is read.
  // A line break in the value would split it into two lines at the next load.
  if (SettingsMemo.Count() < kSpecifiedLines || value.find_first_of("\r\n") != std::string_view::npos) return;
  const std::string line = std::string(key) + "=" + std::string(value);
  for (std::size_t i = kSpecifiedLines; i < SettingsMemo.Count(); ++i) {
    const std::string_view old = SettingsMemo.Line(i);
    if (old.size() > key.size() && old.substr(0, key.size()) == key && old[key.size()] == '=') {
      SettingsMemo.Replace(i, line);
      return;
    }
  }
  SettingsMemo.Append(line);
}

void SettingsFile::Write() const {
  if (keep_unread_file_) {
    if (SettingsMemo.Count() == 0) return;  // nothing changed since the start-up error
    ThrowCannotCreate(Path(),
                      "It could not be read at start-up, so it is left as it is and the settings are not saved.");
  }
  SettingsMemo.SaveToFile(Path());
}

}  // namespace vardeko
