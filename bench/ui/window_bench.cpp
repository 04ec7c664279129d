#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "bench/bench_command_line.h"
#include "tests/game/game_test_access.h"
#include "ui/main_form/main_form.h"
#include "ui/qt/headless_setup.h"
#include "ui/qt/qt_main_window.h"
#include "ui/qt/qt_platform.h"

namespace vardeko::ui {
namespace {

// A main window in a scratch folder with the shipped settings, showing a
// 99 x 99 board.
class BigBoardWindow {
 public:
  explicit BigBoardWindow(int scale) {
    folder_ = std::filesystem::temp_directory_path() / "vardeko-window-bench";
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::filesystem::path(VARDEKO_SOURCE_DIR) / "data" / "settings.ini",
                               folder_ / "settings.ini", std::filesystem::copy_options::overwrite_existing);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    form_ = std::make_unique<TMainForm>(platform_);
    form_->CellScale = scale;
    // One large island in the middle: a 9 x 11 block with clue 99, one
    // cell short of complete, as the puzzle's start.
    CellGrid start(99, 99);
    for (int r = 46; r <= 54; ++r)
      for (int c = 45; c <= 55; ++c) start[r][c] = Land;
    start[46][45] = 99;
    start[54][55] = Empty;
    game::GameTestAccess::SetPuzzle(form_->GetGame(), start);
    form_->FitWindow();
    form_->DrawBoard();
    QCoreApplication::processEvents();
  }
  ~BigBoardWindow() {
    form_.reset();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  TMainForm& Form() { return *form_; }
  QtMainWindow& Window() { return static_cast<QtMainWindow&>(form_->Window()); }

 private:
  QtPlatform platform_;
  std::unique_ptr<TMainForm> form_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

// One press as the mouse delivers it: through the view, the handler and
// the painting of the board image. The presses alternate between marking
// the cell that completes the island and clearing it again.
void BM_PlayPressOnLargeIsland(benchmark::State& state) {
  BigBoardWindow window(1);
  TMainForm& form = window.Form();
  QWidget* view = window.Window().BoardView();
  const QPoint cell(form.BoardLeft + 54 * 20 + 10, form.BoardTop + 53 * 20 + 10);
  if (!view->rect().contains(cell)) state.SkipWithError("the pressed cell is not visible");
  for (auto _ : state) {
    QMouseEvent press(QEvent::MouseButtonPress, cell, view->mapToGlobal(cell), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    benchmark::DoNotOptimize(window.Window().BoardImage().constBits());
  }
  if (form.Model.Board[54][55] != Empty && form.Model.Board[54][55] != Land)
    state.SkipWithError("the press did not mark the cell");
}
BENCHMARK(BM_PlayPressOnLargeIsland)->Unit(benchmark::kMicrosecond);

// Undo and redo of the press that completes the island, each handled and
// painted: the key through the handler, the island repainted.
void BM_UndoRedoKeysOnLargeIsland(benchmark::State& state) {
  BigBoardWindow window(1);
  TMainForm& form = window.Form();
  const int s = 20;
  form.FormMouseDown(MouseButton::Left, {}, form.BoardLeft + 54 * s + s / 2, form.BoardTop + 53 * s + s / 2);
  if (form.Model.Board[54][55] != Land) state.SkipWithError("the press did not mark the cell");
  for (auto _ : state) {
    form.FormKeyDown(vk::Z, {false, true, false});
    form.FormKeyDown(vk::Y, {false, true, false});
    benchmark::DoNotOptimize(window.Window().BoardImage().constBits());
  }
  state.SetItemsProcessed(2 * static_cast<std::int64_t>(state.iterations()));
  if (form.Model.Board[54][55] != Land) state.SkipWithError("undo and redo did not pair up");
}
BENCHMARK(BM_UndoRedoKeysOnLargeIsland)->Unit(benchmark::kMicrosecond);

// A water drag along the whole first row, as the mouse delivers it: a
// press, 98 moves (each cell checked, recorded and painted) and the
// release; the drag is then taken back with one Ctrl+Z.
void BM_DragAcrossA99CellRow(benchmark::State& state) {
  BigBoardWindow window(1);
  TMainForm& form = window.Form();
  QWidget* view = window.Window().BoardView();
  const auto send = [&](QEvent::Type type, int col, Qt::MouseButtons held) {
    const QPointF point(form.BoardLeft + (col - 1) * 20 + 10, form.BoardTop + 10);
    QMouseEvent event(type, point, view->mapToGlobal(point), Qt::RightButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  };
  for (auto _ : state) {
    send(QEvent::MouseButtonPress, 1, Qt::RightButton);
    for (int col = 2; col <= 99; ++col) send(QEvent::MouseMove, col, Qt::RightButton);
    send(QEvent::MouseButtonRelease, 99, Qt::NoButton);
    benchmark::DoNotOptimize(window.Window().BoardImage().constBits());
    state.PauseTiming();
    if (form.Model.Board[1][99] != Water) state.SkipWithError("the drag did not reach the row's end");
    form.FormKeyDown(vk::Z, {false, true, false});
    state.ResumeTiming();
  }
  state.SetItemsProcessed(99 * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DragAcrossA99CellRow)->Unit(benchmark::kMillisecond);

void BM_DrawBoard99x99(benchmark::State& state) {
  BigBoardWindow window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Form().DrawBoard();
    benchmark::DoNotOptimize(window.Window().BoardImage().constBits());
  }
  state.counters["image_width"] = window.Window().BoardImage().width();
  state.counters["image_height"] = window.Window().BoardImage().height();
}
BENCHMARK(BM_DrawBoard99x99)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vardeko::ui

int main(int argc, char** argv) {
  // Before Qt starts, so that --help and a typo need no display.
  vardeko::bench::BenchCommandLine line(
      argc, argv,
      {"bench_window", "Times a play press and a full repaint of the window on Qt's offscreen platform.", nullptr,
       vardeko::bench::GoogleBenchmark::Always},
      {});
  vardeko::ui::PrepareHeadlessQt();
  // Qt sees only the program's name: the options are ours and Google Benchmark's.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  QApplication::setApplicationName("Vardeko");
  return line.RunGoogleBenchmarks();
}
