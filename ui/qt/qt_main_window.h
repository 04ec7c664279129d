#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QWidget>

#include "ui/platform/platform.h"
#include "ui/platform/form.h"
#include "ui/qt/qt_board_view.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_input_blocker.h"

namespace vardeko::ui {

// The top-level widget: passes close and show on to its owner.
class QtTopLevelWidget : public QWidget {
 public:
  std::function<bool()> on_close_query;
  std::function<void()> on_close;
  std::function<void()> on_shown;
  std::function<void()> on_resized;
  std::function<void()> on_presence_changed;  // activated, deactivated, minimized or restored

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The main window: menu bar, board area and status bar, one above the other.
// Its outer size is taken as the board area plus 8 pixels in width and 64
// in height, a stand-in for the frame, caption, menu and status bar. A
// board area larger than the screen scrolls; one narrower than the menu
// bar and the status panels need is widened to that.
class QtMainWindow : public MainWindow {
 public:
  static constexpr int kExtraWidth = 8;
  static constexpr int kExtraHeight = 64;

  explicit QtMainWindow(Platform& platform);
  ~QtMainWindow() override;

  void SetEvents(FormEvents events) override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetBounds(int left, int top, int width, int height) override;
  bool IsMaximized() const override;
  ScreenRect OuterFrame() const override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool Visible() const override;
  void Show() override;
  void Hide() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void Close() override;

  Canvas& GetCanvas() override;
  MenuItem& AddMenu(const std::string& caption, ClickHandler on_click) override;
  MenuItem& AddMenuItem(MenuItem& menu, const std::string& caption, ClickHandler on_click) override;
  void AddMenuSeparator(MenuItem& menu) override;
  SpeedButton& AddSpeedButton(const std::string& caption, const std::string& hint,
                              ClickHandler on_click) override;
  StatusBar& AddStatusBar(const std::vector<int>& panel_widths) override;
  void SetBusy(bool busy) override;

  QWidget* Widget() const { return widget_.get(); }
  QtBoardView* BoardView() const { return view_; }
  QScrollArea* ScrollArea() const { return scroll_; }
  void EnsureVisible(int x, int y, int width, int height) override;
  void ShowNote(const std::string& text, int x, int y, const std::vector<NoteBox>& keep_clear) override;
  std::string Note() const override;
  void RunLater(int milliseconds, std::function<void()> task) override;
  void GrowBoardArea(int width, int height) override;
  QLabel* NoteLabel() const { return note_; }
  // The board area's image as painted so far.
  const QImage& BoardImage() { return view_->Canvas().Image(); }
  // Runs a handler guarded, then shows what it painted.
  void Dispatch(const std::function<void()>& handler);

 private:
  // Height of menu bar and status bar for a board area `width` wide.
  int ChromeHeight(int width) const;
  // The narrowest board area that shows the whole menu bar and the status
  // panels' texts.
  int MinimumAreaWidth() const;
  // Puts the note by its point on the board, inside the window below the
  // menu bar, clear of the boxes it must not cover; shortens its text
  // where the window has no room for all of it.
  void PlaceNote();
  // Shows the note while the window is active and not minimized.
  void ShowNoteIfPresent();

  Platform& platform_;
  std::unique_ptr<QtTopLevelWidget> widget_;
  QMenuBar* menu_bar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QtBoardView* view_ = nullptr;
  QtStatusBarWidget* status_widget_ = nullptr;
  QLabel* note_ = nullptr;
  QPoint note_anchor_;  // board area coordinates
  std::string note_text_;  // what the note says in full; empty: no note
  std::vector<NoteBox> note_keep_clear_;  // board area coordinates
  bool present_ = true;  // the window is active and not minimized
  FormEvents events_;
  std::vector<std::unique_ptr<QtMenuItem>> menu_items_;
  std::vector<std::unique_ptr<QtSpeedButton>> buttons_;
  std::unique_ptr<QtStatusBar> status_bar_;
  std::unique_ptr<QtInputBlocker> input_blocker_;  // while busy
};

}  // namespace vardeko::ui
