#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/regular_file.h"
#include "io/settings_file.h"
#include "tests/io/temp_folder.h"

namespace vardeko {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string kSettings =
    "Empty=0x00FF00\r\nLand=0x0000FF\r\nLandFull=0xabcdef\r\nWater=0x123456\r\n"
    "Fon=0xFFFFFF\r\nBorder=0x000001\r\nSize=2\r\n";

// The scale starts at 1, so a 1 after a failed read means that Read left it alone.
struct Loaded {
  SettingsFile settings;
  int scale = 1;
  std::string error;  // empty when the file was read whole
};

Loaded ReadSettings(const TempFolder& folder, const std::string& bytes) {
  WriteBytes(folder.File("settings.ini"), bytes);
  Loaded loaded;
  // The object is declared outside the try block, so whatever was read before a throw is still
  // there to be checked.
  try {
    loaded.settings.Read(folder.Path(), loaded.scale);
  } catch (const FileError& error) {
    loaded.error = error.what();
  }
  return loaded;
}

// The order is that of the lines in the file, so index i is the colour of line i.
std::vector<std::int32_t> Colors(const SettingsFile& s) {
  return {s.ColorEmpty, s.ColorLand, s.ColorLandFull, s.ColorWater, s.ColorFon, s.ColorBorder};
}

TEST(SettingsFile, ReadsColoursByLineAndPositionAndTheSizeDigit) {
  TempFolder folder;
  const Loaded loaded = ReadSettings(folder, kSettings);
  ASSERT_EQ(loaded.error, "");
  // Red sits in the lowest byte: 00FF00 is green, 0000FF is red.
  EXPECT_EQ(Colors(loaded.settings),
            (std::vector<std::int32_t>{0x00FF00, 0x0000FF, 0xABCDEF, 0x123456, 0xFFFFFF, 0x000001}));
  EXPECT_EQ(loaded.scale, 2);
  EXPECT_EQ(loaded.settings.StartDir, folder.Path());
  // The CR LF after the size line does not start an eighth line.
  EXPECT_EQ(loaded.settings.SettingsMemo.Count(), 7u);
}

TEST(SettingsFile, ValueTextCases) {
  struct Case {
    std::string line0;
    std::int32_t color;
  };
  // The value is at most eight characters after "Empty=". "0x1234567" is cut to "0x123456", and
  // "123456789" to the decimal number 12345678.
  const Case cases[] = {
      {"Abcde=0x112233", 0x112233},   // the name is never compared
      {"Empty=0x1234567", 0x123456},  // only "0x" and six digits are taken
      {"Empty=0x12", 0x12},           // a short line simply ends the text
      {"Empty=0X00ff00", 0x00FF00},
      {"Empty=123456789", 12345678},  // no "0x": decimal
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const Loaded loaded = ReadSettings(folder, test.line0 + kSettings.substr(kSettings.find('\r')));
    EXPECT_EQ(loaded.error, "") << test.line0;
    EXPECT_EQ(loaded.settings.ColorEmpty, test.color) << test.line0;
  }
}

TEST(SettingsFile, SizeLineCases) {
  struct Case {
    std::string line6;
    int scale;
    bool fails;
  };
  // The digit is taken from the place right after "Size=", whatever the four letters are. A 0
  // keeps the old scale without an error, while a missing digit or another character is an error.
  const Case cases[] = {
      {"Size=5", 5, false},
      {"Size=12", 1, false},  // only the one digit is read
      {"Xxxx=3", 3, false},
      {"Size=9", 9, false},
      {"Size=0", 1, false},  // 0 would make cells zero pixels wide: keep the scale
      {"Size=", 1, true},
      {"Size", 1, true},
      {"Size=x", 1, true},
      {"Size=-", 1, true},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const std::string text = kSettings.substr(0, kSettings.find("Size")) + test.line6;
    const Loaded loaded = ReadSettings(folder, text);
    EXPECT_EQ(loaded.scale, test.scale) << test.line6;
    EXPECT_EQ(!loaded.error.empty(), test.fails) << test.line6 << ": " << loaded.error;
    // The colours come before the size line and are read in any case.
    EXPECT_EQ(loaded.settings.ColorLandFull, 0xABCDEF) << test.line6;
  }
}

TEST(SettingsFile, ReadingStopsAtTheFirstBadLine) {
  struct Case {
    std::string text;
    int colors_read;
    int fault_line;  // counted from 1
  };
  const Case cases[] = {
      {"Empty=0x00FF00\nLand=0x0000FF\n", 2, 3},                 // line 3 missing
      {"Empty=0x00FF00\nLand=0xGG00FF\nLandFull=0x000001\n", 1, 2},
      {"Empty=\n", 0, 1},
      {"Empty=0x\n", 0, 1},
      {"Colour=0x00FF00\n", 0, 1},  // a longer name moves the value off its place
      {"", 0, 1},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const Loaded loaded = ReadSettings(folder, test.text);
    EXPECT_NE(loaded.error.find("settings.ini, line " + std::to_string(test.fault_line)), std::string::npos)
        << ::testing::PrintToString(test.text) << ": " << loaded.error;
    const std::vector<std::int32_t> colors = Colors(loaded.settings);
    // Two real values are enough, since no case gets past the second colour.
    const std::vector<std::int32_t> expected{0x00FF00, 0x0000FF, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(colors[i], i < test.colors_read ? expected[i] : 0) << ::testing::PrintToString(test.text) << i;
    EXPECT_EQ(loaded.scale, 1);
  }
}

TEST(SettingsFile, MissingFileLeavesEverythingAtItsStartAndCloseCreatesIt) {
  TempFolder folder;
  SettingsFile settings;
  int scale = 1;
  EXPECT_THROW(settings.Read(folder.Path(), scale), FileError);
  EXPECT_EQ(Colors(settings), std::vector<std::int32_t>(6, 0));
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(settings.SettingsMemo.Count(), 0u);
  settings.ReplaceSizeLine(2);  // no line 6: nothing changes
  EXPECT_EQ(settings.SettingsMemo.Count(), 0u);
  // Read must have set StartDir although it failed, or the empty file would not appear in this
  // folder.
  settings.Write();
  EXPECT_EQ(ReadBytes(folder.File("settings.ini")), "");
}

// Only a missing file is made at close. Whatever else stood there and
// could not be read stays as it was, even after the dialog's Ok, which is
// then told rather than saved.
TEST(SettingsFile, AFileThatCouldNotBeReadIsLeftAsItIsAtClose) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::function<bool(const std::string& path)> unchanged;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
       [](const std::string& path) { return fs::is_fifo(path); }},
      {"a dangling link", [](const std::string& path) { fs::create_symlink("nowhere.ini", path); },
       [](const std::string& path) { return fs::is_symlink(path) && !fs::exists(path); }},
      {"a file too large to read",
       [](const std::string& path) {
         WriteBytes(path, "");
         ::truncate(path.c_str(), static_cast<off_t>(kMaxFileBytes) + 1);  // sparse: costs no disk
       },
       [](const std::string& path) { return fs::file_size(path) == kMaxFileBytes + 1; }},
  };
  for (const Case& test : cases) {
    TempFolder folder;
    const std::string path = folder.File("settings.ini");
    test.make(path);
    SettingsFile settings;
    int scale = 1;
    EXPECT_THROW(settings.Read(folder.Path(), scale), FileError) << test.what;
    EXPECT_NO_THROW(settings.Write()) << test.what;  // nothing changed: nothing to say
    EXPECT_TRUE(test.unchanged(path)) << test.what;
    settings.Rebuild(2);
    try {
      settings.Write();
      ADD_FAILURE() << test.what << ": the settings were written";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(path + "\". It could not be read at start-up"), std::string::npos)
          << error.what();
    }
    EXPECT_TRUE(test.unchanged(path)) << test.what;
    EXPECT_EQ(folder.EntryCount(), 1) << test.what;
  }
}

TEST(SettingsFile, RebuiltTextWritesAndReadsBackTheSame) {
  TempFolder folder;
  SettingsFile settings;
  settings.StartDir = folder.Path();
  settings.ColorEmpty = 0x00FF00;
  settings.ColorLand = 0xabcdef;
  settings.ColorLandFull = 0x000001;
  settings.ColorWater = 0xFF0000;
  settings.ColorFon = 0x0A0B0C;
  // A zero is written with all six digits; the reader counts positions, but the test also fixes
  // the exact text.
  settings.ColorBorder = 0;
  // Rebuild has to come before Write: fields set by hand reach the file only through the text it
  // makes.
  settings.Rebuild(4);
  settings.Write();
  EXPECT_EQ(ReadBytes(folder.File("settings.ini")),
            "Empty=0x00FF00\r\nLand=0xABCDEF\r\nLandFull=0x000001\r\nWater=0xFF0000\r\n"
            "Fon=0x0A0B0C\r\nBorder=0x000000\r\nSize=4\r\n");
  SettingsFile reread;
  int scale = 1;
  reread.Read(folder.Path(), scale);
  EXPECT_EQ(Colors(reread), Colors(settings));
  EXPECT_EQ(scale, 4);
}

TEST(SettingsFile, ZoomReplacesOnlyTheSizeLineAndCloseWritesCrLf) {
  TempFolder folder;
  const std::string odd_names = "E=0xhello\nLand=0x0000FF\nLandFull=0x000001\nWater=0x000002\n"
                                "Fon=0x000003\nBorder=0x000004\nSize=1\nextra";
  WriteBytes(folder.File("settings.ini"), odd_names);
  SettingsFile settings;
  int scale = 1;
  // Since the failed read still kept the text, a later save does not lose the user's file.
  EXPECT_THROW(settings.Read(folder.Path(), scale), FileError);  // line 1 is bad; the text is kept
  settings.ReplaceSizeLine(2);
  // The second call replaces the line made by the first; no further size line is added, and
  // "extra" below it stays.
  settings.ReplaceSizeLine(3);
  settings.Write();
  EXPECT_EQ(ReadBytes(folder.File("settings.ini")),
            "E=0xhello\r\nLand=0x0000FF\r\nLandFull=0x000001\r\nWater=0x000002\r\n"
            "Fon=0x000003\r\nBorder=0x000004\r\nSize=3\r\nextra\r\n");
}

TEST(SettingsFile, WriteIntoAMissingFolderFailsWithAClearError) {
  TempFolder folder;
  SettingsFile settings;
  // This folder is never created, so the file cannot be opened, and the error has to give the full
  // path.
  settings.StartDir = folder.File("gone");
  settings.Rebuild(1);
  try {
    settings.Write();
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(folder.File("gone/settings.ini")), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vardeko
