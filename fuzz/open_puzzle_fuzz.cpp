// Arbitrary bytes opened the way the window's "Open Puzzle" opens a file,
// then a press on the board and a key, on a headless main window. Run with
// a memory limit: a small file must never make the window hold a board
// far larger than itself (or fail on every press afterwards).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>

#include "io/file_error.h"
#include "ui/main_form/main_form.h"
#include "ui/platform/dialogs.h"
#include "ui/qt/headless_setup.h"
#include "ui/qt/qt_platform.h"

namespace {

using namespace vardeko;
using namespace vardeko::ui;

// Answers the open dialog with the fuzzer's file and cancels every other
// dialog. A bad file fails the reading itself; an error report from a
// handler afterwards (a press failing, std::bad_alloc) is a finding.
class FuzzDialogs : public Dialogs {
 public:
  std::string file;
  void ShowMessage(const std::string&) override {}
  bool MessageBoxOkCancel(const std::string&, const std::string&) override { return false; }
  SaveChoice AskSaveChanges(const std::string&) override { return SaveChoice::Cancel; }
  void ShowText(const std::string&, const std::string&) override {}
  std::optional<RandomPuzzleChoice> AskRandomPuzzle(const RandomPuzzleChoice&) override { return std::nullopt; }
  std::optional<std::string> ChoosePuzzle(const std::vector<game::PuzzleFolder>&) override { return std::nullopt; }
  void ShowErrorReport(const std::string& text) override {
    std::fprintf(stderr, "error report: %s\n", text.c_str());
    std::abort();
  }
  std::optional<std::string> OpenFile(const FileDialogOptions&) override { return file; }
  std::optional<std::string> SaveFile(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<Color> ChooseColor(Color) override { return std::nullopt; }
};

struct Harness {
  FuzzDialogs dialogs;
  std::optional<QApplication> app;
  std::optional<QtPlatform> platform;
  std::optional<TMainForm> form;

  Harness() {
    PrepareHeadlessQt();
    static int argc = 1;
    static char name[] = "fuzz_open_puzzle";
    static char* argv[] = {name, nullptr};
    std::string pattern = (std::filesystem::temp_directory_path() / "vardeko-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path dir = pattern;
    std::filesystem::current_path(dir);
    std::ofstream(dir / "settings.ini", std::ios::binary)
        << "Empty=0xFFFFFF\r\nLand=0x00C0FF\r\nLandFull=0x00FF00\r\nWater=0xFF8000\r\n"
           "Fon=0xC0C0C0\r\nBorder=0x404040\r\nSize=1\r\n";
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    dialogs.file = (dir / "input.vdk").string();
    app.emplace(argc, argv);
    platform.emplace();
    platform->SetDialogs(&dialogs);
    form.emplace(*platform);
  }
};

Harness* harness = nullptr;  // lives until the process ends

}  // namespace

// The window is made once, before the inputs, so its own allocations never
// count against one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness = new Harness;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(harness->dialogs.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TMainForm& form = *harness->form;
  try {
    form.ReadPuzzleFile();
  } catch (const FileError&) {
    // A file the reader refuses leaves the window as it was.
  }
  // Anything else escaping the reading (std::bad_alloc above all) ends the
  // run as a finding.
  const int s = 20 * form.CellScale;
  form.FormMouseDown(MouseButton::Left, {}, form.BoardLeft + s / 2, form.BoardTop + s / 2);
  form.FormMouseDown(MouseButton::Right, {}, form.BoardLeft + s / 2, form.BoardTop + s / 2);
  QApplication::processEvents();
  return 0;
}
