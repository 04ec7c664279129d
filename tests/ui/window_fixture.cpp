#include "window_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include "io/number_text.h"
#include "ui/qt/qt_controls.h"

namespace vardeko::ui::testing {

bool ScriptedDialogs::MessageBoxOkCancel(const std::string& text, const std::string& caption) {
  ok_cancel_texts.push_back(text);
  ok_cancel_captions.push_back(caption);
  // With no answer left the reply is Cancel, but the question has been recorded either way.
  if (ok_cancel_answers.empty()) return false;
  const bool answer = ok_cancel_answers.front();
  ok_cancel_answers.pop_front();
  return answer;
}

std::optional<Color> ScriptedDialogs::ChooseColor(Color initial) {
  color_chooser_initials.push_back(initial);
  if (color_answers.empty()) return std::nullopt;
  const auto answer = color_answers.front();
  color_answers.pop_front();
  return answer;
}

// Open and save dialogs draw from the same queue, so answers must be queued in the order the
// dialogs appear, whatever their kind.
std::optional<std::string> ScriptedDialogs::NextFile(const FileDialogOptions& options) {
  file_dialogs_shown.push_back(options);
  if (file_answers.empty()) return std::nullopt;
  auto answer = file_answers.front();
  file_answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogOptions& options) { return NextFile(options); }

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogOptions& options) { return NextFile(options); }

void WriteTestSettings(const std::filesystem::path& dir, int size) {
  // Binary mode keeps each "\r\n" as written; text mode on Windows would add another "\r".
  std::ofstream out(dir / "settings.ini", std::ios::binary);
  out << "Empty=0x" << FormatHex(kEmpty, 6) << "\r\n"
      << "Land=0x" << FormatHex(kLand, 6) << "\r\n"
      << "LandFull=0x" << FormatHex(kLandFull, 6) << "\r\n"
      << "Water=0x" << FormatHex(kWater, 6) << "\r\n"
      << "Fon=0x" << FormatHex(kFon, 6) << "\r\n"
      << "Border=0x" << FormatHex(kBorder, 6) << "\r\n"
      << "Size=" << size << "\r\n";
}

void WindowTest::SetUp() {
  previous_dir = std::filesystem::current_path();
  std::random_device random;
  work_dir = std::filesystem::temp_directory_path() /
             ("vardeko-window-" + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(work_dir / "Puzzles");
  // The form looks for its settings in the current folder, so this must happen before StartForm.
  std::filesystem::current_path(work_dir);
  WriteTestSettings(work_dir, 1);
  platform = std::make_unique<QtPlatform>();
  platform->SetDialogs(&dialogs);
  platform->SetBackgroundRunner(&runner);
}

void WindowTest::TearDown() {
  // The form was built on a reference to the platform and must go first. Events still queued are
  // run while the platform exists.
  form.reset();
  ProcessEvents();
  platform.reset();
  // Leaves the folder before deleting it, as some systems refuse to remove the current one. A
  // failed removal does not fail the test.
  std::filesystem::current_path(previous_dir);
  std::error_code ignored;
  std::filesystem::remove_all(work_dir, ignored);
}

void WindowTest::StartForm() {
  form = std::make_unique<TMainForm>(*platform);
  ProcessEvents();
}

void WindowTest::ProcessEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // The player's window stays the active one, as a window manager gives
  // it back after the window hides to take a new size: the offscreen
  // platform activates no window by itself.
  if (!form) return;
  QWidget* window = static_cast<QtMainWindow&>(form->Window()).Widget();
  if (!window->isVisible() || window->isActiveWindow()) return;
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
}

std::filesystem::path WindowTest::WritePuzzle(const std::string& name, const std::string& text) {
  const auto path = work_dir / "Puzzles" / name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void WindowTest::Trigger(MenuItem* item) {
  static_cast<QtMenuItem*>(item)->Action()->trigger();
}

void WindowTest::OpenPuzzle(const std::filesystem::path& path) {
  // Goes to the back of the queue: an unused earlier file answer would be taken instead.
  dialogs.file_answers.push_back(path.string());
  Trigger(form->Open1);
  ProcessEvents();
}

QImage WindowTest::BoardImage() {
  return static_cast<QtMainWindow&>(form->Window()).BoardImage().copy();
}

QColor WindowTest::Pixel(int x, int y) {
  const QImage& image = static_cast<QtMainWindow&>(form->Window()).BoardImage();
  // Callers count in logical pixels, the image in device pixels: at a ratio of 2, x = 25 reads
  // column 50.
  const qreal ratio = image.devicePixelRatio();
  return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

Color WindowTest::CellColor(int row, int col) {
  const int s = 20 * form->CellScale;
  // Left of any clue digit and above it, inside the fill.
  return ToColor(Pixel(form->BoardLeft + (col - 1) * s + 2, form->BoardTop + (row - 1) * s + 2));
}

void WindowTest::Press(MouseButton button, int row, int col, ShiftState shift) {
  // Aims at the middle of the cell. At scale 1, column 3 gives BoardLeft + 40 + 10.
  const int s = 20 * form->CellScale;
  form->FormMouseDown(button, shift, form->BoardLeft + (col - 1) * s + s / 2,
                      form->BoardTop + (row - 1) * s + s / 2);
}

void SendKey(TMainForm& form, int qt_key, Qt::KeyboardModifiers modifiers) {
  QWidget* view = static_cast<QtMainWindow&>(form.Window()).BoardView();
  QKeyEvent press(QEvent::KeyPress, qt_key, modifiers);
  QCoreApplication::sendEvent(view, &press);
}

Color PixelInCell(TMainForm& form, int row, int col, int dx, int dy) {
  const int s = 20 * form.CellScale;
  const QImage& image = static_cast<QtMainWindow&>(form.Window()).BoardImage();
  const qreal ratio = image.devicePixelRatio();
  const int x = form.BoardLeft + (col - 1) * s + dx, y = form.BoardTop + (row - 1) * s + dy;
  return ToColor(image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
}

std::string WindowTest::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened also gives an empty string, so a test must check separately that
  // it exists.
  text << in.rdbuf();
  return text.str();
}

}  // namespace vardeko::ui::testing
