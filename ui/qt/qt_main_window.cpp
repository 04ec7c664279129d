#include "ui/qt/qt_main_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/platform/platform.h"

namespace vardeko::ui {

void QtTopLevelWidget::closeEvent(QCloseEvent* event) {
  // While a dialog has the window disabled, its title-bar close is input
  // like any other, and ignored.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  if (on_close_query && !on_close_query()) {
    event->ignore();
    return;
  }
  // A failure while closing is reported by the handler's guard; the
  // window closes all the same.
  if (on_close) on_close();
  event->accept();
}

void QtTopLevelWidget::changeEvent(QEvent* event) {
  if ((event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) &&
      on_presence_changed)
    on_presence_changed();
  QWidget::changeEvent(event);
}

void QtTopLevelWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (on_shown) on_shown();
}

void QtTopLevelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (on_resized) on_resized();
}

QtMainWindow::QtMainWindow(Platform& platform) : platform_(platform), widget_(new QtTopLevelWidget) {
  // The window's own font: a small sans serif, 11 pixels high.
  QFont font("Arial");
  font.setPixelSize(11);
  widget_->setFont(font);
  auto* layout = new QVBoxLayout(widget_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu_bar_ = new QMenuBar(widget_.get());
  layout->setMenuBar(menu_bar_);
  // The board area scrolls when the board is larger than the screen; a
  // board that fits shows no scroll bar and no frame.
  scroll_ = new QScrollArea(widget_.get());
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);
  view_ = new QtBoardView(scroll_, [this](const std::function<void()>& h) { Dispatch(h); });
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);
  status_widget_ = new QtStatusBarWidget(widget_.get());
  layout->addWidget(status_widget_);
  status_widget_->hide();
  view_->SetEvents(&events_);
  view_->setFocus();

  widget_->on_close_query = [this] {
    // A fault while asking (a save that failed) keeps the window open.
    bool close = false;
    Dispatch([this, &close] { close = !events_.OnCloseQuery || events_.OnCloseQuery(); });
    return close;
  };
  widget_->on_close = [this] { Dispatch(events_.OnClose); };
  // As a shown window gets a paint message once its creation is over, the
  // first full paint comes from the event loop, after the create handler.
  widget_->on_shown = [this] {
    QTimer::singleShot(0, widget_.get(), [this] { Dispatch(events_.OnPaint); });
  };
  // The note keeps by its point on the board as the board scrolls, and
  // inside the window as the window changes size.
  widget_->on_resized = [this] { PlaceNote(); };
  widget_->on_presence_changed = [this] {
    const bool present = widget_->isActiveWindow() && !widget_->isMinimized() && widget_->isVisible();
    // The note is about this window's board: it goes while the player is
    // elsewhere and comes back with the window.
    if (present != present_) {
      present_ = present;
      ShowNoteIfPresent();
    }
    if (!events_.OnPresenceChanged) return;
    Dispatch([this, present] { events_.OnPresenceChanged(present); });
  };
  for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
    QObject::connect(bar, &QScrollBar::valueChanged, widget_.get(), [this] { PlaceNote(); });
}

QtMainWindow::~QtMainWindow() {
  input_blocker_.reset();
  widget_->on_close_query = nullptr;
  widget_->on_close = nullptr;
  widget_->on_shown = nullptr;
  widget_->on_resized = nullptr;
  widget_->on_presence_changed = nullptr;
  for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
    QObject::disconnect(bar, nullptr, widget_.get(), nullptr);
  view_->SetEvents(nullptr);
}

void QtMainWindow::Dispatch(const std::function<void()>& handler) {
  RunGuarded(platform_.GetDialogs(), handler);
  view_->PresentIfDirty();
}

void QtMainWindow::SetEvents(FormEvents events) { events_ = std::move(events); }

int QtMainWindow::Left() const { return widget_->pos().x(); }

int QtMainWindow::Top() const { return widget_->pos().y(); }

int QtMainWindow::Width() const { return view_->width() + kExtraWidth; }

int QtMainWindow::Height() const { return view_->height() + kExtraHeight; }

int QtMainWindow::ChromeHeight(int width) const {
  int menu = menu_bar_->heightForWidth(width);
  if (menu < 0) menu = menu_bar_->sizeHint().height();
  const int status = status_widget_->isHidden() ? 0 : QtStatusBarWidget::kHeight;
  return menu + status;
}

void QtMainWindow::SetBounds(int left, int top, int width, int height) {
  QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
  // The frame the desktop adds, known once the window has been shown.
  const QSize frame = widget_->frameGeometry().size() - widget_->geometry().size();

  // As on Windows, the window never grows beyond the available area; the
  // board area keeps the size asked for and scrolls inside it.
  const int wanted_width = std::max(width - kExtraWidth, MinimumAreaWidth());
  const int wanted_height = std::max(height - kExtraHeight, 0);
  const int max_width = available.width() - frame.width();
  int area_width = std::min(wanted_width, max_width);
  const int chrome = ChromeHeight(area_width);
  const int max_height = available.height() - frame.height() - chrome;
  int area_height = std::min(wanted_height, max_height);
  // A scroll bar along one side takes room the other way: the window grows
  // by it where the screen allows, so the board still shows whole that way.
  const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (area_width < wanted_width) area_height = std::min(wanted_height + bar, max_height);
  if (area_height < wanted_height) area_width = std::min(wanted_width + bar, max_width);

  const int outer_width = area_width + frame.width();
  const int outer_height = area_height + chrome + frame.height();
  left = std::clamp(left, available.left(), std::max(available.left(), available.right() + 1 - outer_width));
  top = std::clamp(top, available.top(), std::max(available.top(), available.bottom() + 1 - outer_height));

  widget_->move(left, top);
  view_->setMinimumSize(wanted_width, wanted_height);
  widget_->resize(area_width, area_height + chrome);
  // The board area takes its size at once, so Width and Height hold the
  // new values before the window is shown again.
  view_->resize(wanted_width, wanted_height);
}

int QtMainWindow::MinimumAreaWidth() const {
  // The last status panel needs only the room of its text.
  const QFontMetrics metrics(status_widget_->font());
  const int last_text = std::max(metrics.horizontalAdvance("Play"), metrics.horizontalAdvance("Edit")) + 6;
  const int panels = status_widget_->TotalWidthForLastText(last_text);
  return std::max(menu_bar_->sizeHint().width(), panels);
}

void QtMainWindow::EnsureVisible(int x, int y, int width, int height) {
  // After a refit the scroll bars learn the new size only at the next
  // layout; so scroll now, and again once that has happened.
  const auto scroll = [this, x, y, width, height] {
    scroll_->ensureVisible(x + width / 2, y + height / 2, width / 2 + 1, height / 2 + 1);
  };
  scroll();
  QTimer::singleShot(0, scroll_, scroll);
}

void QtMainWindow::GrowBoardArea(int width, int height) {
  const int area_width = std::max(width - kExtraWidth, view_->width());
  const int area_height = std::max(height - kExtraHeight, view_->height());
  view_->setMinimumSize(area_width, area_height);
  view_->resize(area_width, area_height);
}

void QtMainWindow::RunLater(int milliseconds, std::function<void()> task) {
  // Owned by the widget: a window that is gone runs nothing.
  QTimer::singleShot(milliseconds, widget_.get(), [this, task = std::move(task)] { Dispatch(task); });
}

void QtMainWindow::ShowNote(const std::string& text, int x, int y, const std::vector<NoteBox>& keep_clear) {
  note_text_ = text;
  note_anchor_ = QPoint(x, y);
  note_keep_clear_ = keep_clear;
  if (!note_ && !text.empty()) {
    // A child of the window, not a window of its own: it goes wherever the
    // window goes, and other programs' windows cover it as they cover the
    // board. Presses go through it to the board.
    note_ = new QLabel(widget_.get());
    note_->setWordWrap(true);
    note_->setMargin(4);
    note_->setFont(widget_->font());
    note_->setTextFormat(Qt::PlainText);
    note_->setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  ShowNoteIfPresent();
}

void QtMainWindow::ShowNoteIfPresent() {
  if (!note_) return;
  if (note_text_.empty() || !present_) {
    note_->hide();
    return;
  }
  note_->show();
  PlaceNote();
}

void QtMainWindow::PlaceNote() {
  if (!note_ || note_->isHidden()) return;
  const int menu_bottom = menu_bar_->isHidden() ? 0 : menu_bar_->geometry().bottom() + 1;
  const QRect room(0, menu_bottom, widget_->width(), std::max(widget_->height() - menu_bottom, 0));
  // As wide as the board shows, within limits that keep a sentence
  // readable, and never wider than the window.
  const int width = std::min(std::clamp(scroll_->viewport()->width(), 220, 360), room.width());
  const QPoint wanted = view_->mapTo(widget_.get(), note_anchor_);
  std::vector<NoteBox> keep_clear;
  for (const NoteBox& box : note_keep_clear_) {
    const QPoint corner = view_->mapTo(widget_.get(), QPoint(box.left, box.top));
    keep_clear.push_back({corner.x(), corner.y(), box.width, box.height});
  }
  const NoteBox room_box{room.left(), room.top(), room.width(), room.height()};
  const auto place = [&](const std::string& text) {
    note_->setText(QString::fromStdString(text));
    return PlaceNoteBox(room_box, width, note_->heightForWidth(width), {wanted.x(), wanted.y()}, keep_clear);
  };
  std::optional<NotePoint> spot = place(note_text_);
  if (!spot) {
    // The most words of the first line that leave room, found by halving:
    // fewer words never need more height.
    std::size_t fits = 0, too_many = NoteFirstLineWords(note_text_);
    if (place(NoteSummary(note_text_, 0))) {
      while (too_many - fits > 1) {
        const std::size_t middle = (fits + too_many) / 2;
        (place(NoteSummary(note_text_, middle)) ? fits : too_many) = middle;
      }
      spot = place(NoteSummary(note_text_, fits));
    } else {
      note_->setText(QString::fromStdString(note_text_));  // no room anywhere: as near its point as fits
    }
  }
  const int height = std::min(note_->heightForWidth(width), room.height());
  const int left = spot ? spot->x : std::clamp(wanted.x(), room.left(), std::max(room.left(), room.right() + 1 - width));
  const int top = spot ? spot->y : std::clamp(wanted.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
  note_->setGeometry(left, top, width, height);
  note_->raise();
}

std::string QtMainWindow::Note() const {
  return note_ && note_->isVisible() ? note_->text().toStdString() : std::string();
}

bool QtMainWindow::IsMaximized() const { return widget_->isMaximized(); }

ScreenRect QtMainWindow::OuterFrame() const {
  const QRect frame = widget_->frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

bool QtMainWindow::Enabled() const { return widget_->isEnabled(); }

void QtMainWindow::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

bool QtMainWindow::Visible() const { return widget_->isVisible(); }

void QtMainWindow::Show() {
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
  view_->setFocus();
}

void QtMainWindow::Hide() { widget_->hide(); }

std::string QtMainWindow::Caption() const { return widget_->windowTitle().toStdString(); }

void QtMainWindow::SetCaption(const std::string& caption) {
  widget_->setWindowTitle(QString::fromStdString(caption));
}

void QtMainWindow::Close() { widget_->close(); }

Canvas& QtMainWindow::GetCanvas() { return view_->Canvas(); }

MenuItem& QtMainWindow::AddMenu(const std::string& caption, ClickHandler on_click) {
  // Alt and the first letter open the menu; the caption reads the same.
  const QString text = "&" + QString::fromStdString(caption);
  QAction* action = nullptr;
  if (on_click) {
    action = menu_bar_->addAction(text);
    QObject::connect(action, &QAction::triggered, widget_.get(),
                     [this, on_click = std::move(on_click)] { Dispatch(on_click); });
  } else {
    action = menu_bar_->addMenu(text)->menuAction();
  }
  menu_items_.push_back(std::make_unique<QtMenuItem>(action));
  return *menu_items_.back();
}

MenuItem& QtMainWindow::AddMenuItem(MenuItem& menu, const std::string& caption, ClickHandler on_click) {
  QMenu* qmenu = static_cast<QtMenuItem&>(menu).Action()->menu();
  QAction* action = qmenu->addAction(QString::fromStdString(caption));
  QObject::connect(action, &QAction::triggered, widget_.get(),
                   [this, on_click = std::move(on_click)] { Dispatch(on_click); });
  menu_items_.push_back(std::make_unique<QtMenuItem>(action));
  return *menu_items_.back();
}

void QtMainWindow::AddMenuSeparator(MenuItem& menu) {
  static_cast<QtMenuItem&>(menu).Action()->menu()->addSeparator();
}

void QtMainWindow::SetBusy(bool busy) {
  if (busy) {
    if (!input_blocker_) input_blocker_ = std::make_unique<QtInputBlocker>(widget_.get());
    return;
  }
  if (!input_blocker_) return;
  // Input that arrived while the handler ran is waiting in the queue; it
  // is delivered, and dropped, before the window takes input again.
  QCoreApplication::processEvents();
  input_blocker_.reset();
}

SpeedButton& QtMainWindow::AddSpeedButton(const std::string& caption, const std::string& hint,
                                          ClickHandler on_click) {
  auto* button = new QToolButton(view_);
  button->setText(QString::fromStdString(caption));
  button->setToolTip(QString::fromStdString(hint));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QToolButton::clicked, widget_.get(),
                   [this, on_click = std::move(on_click)] { Dispatch(on_click); });
  buttons_.push_back(std::make_unique<QtSpeedButton>(button));
  return *buttons_.back();
}

StatusBar& QtMainWindow::AddStatusBar(const std::vector<int>& panel_widths) {
  status_widget_->SetPanels(panel_widths);
  status_widget_->show();
  status_bar_ = std::make_unique<QtStatusBar>(status_widget_);
  return *status_bar_;
}

}  // namespace vardeko::ui
