// Arbitrary bytes as the settings text through the settings reader. The
// scale must never come out below 1, and whatever was read must survive a
// rebuild and a second reading (colours that fit in six hex digits exactly),
// and the lines after the seven must stay as they were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_error.h"
#include "io/settings_file.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void ReadAll(vardeko::SettingsFile& settings, int& scale) {
  try {
    settings.ReadFromLines(scale);
  } catch (const vardeko::FileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vardeko::SettingsFile settings;
  settings.SettingsMemo.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  int scale = 1;
  ReadAll(settings, scale);
  Require(scale >= 1 && scale <= 9);
  settings.ReplaceSizeLine(scale);
  // The program's own lines after the seven survive a rebuild as they were.
  const std::vector<std::string> lines = settings.SettingsMemo.Lines();
  settings.Rebuild(scale);
  const std::size_t extras = lines.size() > 7 ? lines.size() - 7 : 0;
  Require(settings.SettingsMemo.Count() == 7 + extras);
  for (std::size_t i = 0; i < extras; ++i) Require(settings.SettingsMemo.Line(7 + i) == lines[7 + i]);

  vardeko::SettingsFile again;
  again.SettingsMemo.LoadFromText(settings.SettingsMemo.ToText());
  int scale_again = 1;
  try {
    again.ReadFromLines(scale_again);
  } catch (const vardeko::FileError&) {
    __builtin_trap();  // a rebuilt text must always read
  }
  Require(scale_again == scale);
  const std::int32_t before[] = {settings.ColorEmpty, settings.ColorLand, settings.ColorLandFull,
                                 settings.ColorWater, settings.ColorFon,  settings.ColorBorder};
  const std::int32_t after[] = {again.ColorEmpty, again.ColorLand, again.ColorLandFull,
                                again.ColorWater, again.ColorFon,  again.ColorBorder};
  for (int i = 0; i < 6; ++i)
    if (before[i] >= 0 && before[i] <= 0xFFFFFF) Require(after[i] == before[i]);
  return 0;
}
