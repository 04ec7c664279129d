#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/text_lines.h"

namespace vardeko {

inline constexpr const char* kSettingsFileName = "settings.ini";

// The six drawing colours, the start folder and the settings text. The
// file is read by line number and character position: six colour lines
// ("Name=0xBBGGRR", red in the lowest byte) and a size line ("Size=N").
class SettingsFile {
 public:
  std::int32_t ColorEmpty = 0;
  std::int32_t ColorLand = 0;
  std::int32_t ColorLandFull = 0;
  std::int32_t ColorWater = 0;
  std::int32_t ColorFon = 0;
  std::int32_t ColorBorder = 0;

  std::string StartDir;
  TextLines SettingsMemo;

  // StartDir/settings.ini.
  std::string Path() const { return StartDir + "/" + kSettingsFileName; }

  // Takes StartDir, loads the file and reads the colours and the size.
  // Stops at the first fault and throws FileError; what was read before
  // stays read. A size digit of 0 leaves CellScale as it was.
  // A file that is there but cannot be read (a FIFO, a dangling link, one
  // too large) is never written over by Write; a missing one is made.
  void Read(const std::string& start_dir, int& CellScale);
  // The reading after the load: the colours and the size from SettingsMemo
  // as it stands, with the same faults as Read.
  void ReadFromLines(int& CellScale);

  // Line 6 becomes "Size=" and the scale; nothing happens without a line 6.
  void ReplaceSizeLine(int CellScale);

  // The seven lines anew from the colour variables and the scale; the
  // program's own lines after them stay.
  void Rebuild(int CellScale);

  // The program's own settings, kept as "Key=value" lines after the seven
  // above; a file without them reads as before. A value is stored only
  // while the seven lines are there and it holds no line break.
  std::optional<std::string> Extra(std::string_view key) const;
  void SetExtra(std::string_view key, std::string_view value);

  // Writes the settings text to Path(), replacing the file atomically.
  // After a file that could not be read: does nothing while the text is
  // empty as that left it, and throws FileError once it holds settings.
  void Write() const;

 private:
  bool keep_unread_file_ = false;  // Read failed on something other than a missing file
};

}  // namespace vardeko
