#include "io/settings_file.h"

#include "io/file_error.h"
#include "io/message_quote.h"
#include "io/number_text.h"

namespace vardeko {

namespace {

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
constexpr const char* kSizePrefix = "Size=";

}  // namespace

void SettingsFile::Read(const std::string& start_dir, int& CellScale) {
  StartDir = start_dir;
  SettingsMemo.Clear();
  SettingsMemo.LoadFromFile(Path());
  ReadFromLines(CellScale);
}

void SettingsFile::ReadFromLines(int& CellScale) {
  for (std::size_t line = 0; line < 6; ++line) {
    // The value starts at the "0" of "0x": just after the prefix's "=".
    const std::string_view text = SettingsMemo.Line(line);
    const std::string prefix = kColorLines[line].prefix;
    const std::size_t start = prefix.size() - 2;
    const std::string value(start < text.size() ? text.substr(start, 8) : std::string_view());
    try {
      this->*kColorLines[line].color = ParseInteger(value);
    } catch (const FileError&) {
      throw FileError("settings.ini, line " + std::to_string(line + 1) + ": " + QuotedForMessage(value, '\'') +
                      " is not a valid colour value.");
    }
  }

  const std::string_view size_text = SettingsMemo.Line(kSizeLine);
  if (size_text.size() < 6)
    throw FileError("settings.ini, line 7: the size line " + QuotedForMessage(size_text) + " has no size digit.");
  std::int32_t scale = 0;
  try {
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
  SettingsMemo.Clear();
  for (const ColorLine& line : kColorLines)
    SettingsMemo.Append(line.prefix + FormatHex(static_cast<std::uint32_t>(this->*line.color), 6));
  SettingsMemo.Append(kSizePrefix + std::to_string(CellScale));
}

void SettingsFile::Write() const { SettingsMemo.SaveToFile(Path()); }

}  // namespace vardeko
