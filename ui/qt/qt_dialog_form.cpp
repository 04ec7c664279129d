#include "ui/qt/qt_dialog_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_spin_field.h"

namespace vardeko::ui {

class QtDialogWidget : public QWidget {
 public:
  QtDialogWidget() : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {}
  std::function<void()> on_close;
  QPushButton* default_button = nullptr;
  QPushButton* cancel_button = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (on_close) on_close();
    event->accept();
  }
  // Keys no control took: a focused button takes Enter itself, so here
  // Enter comes from any other control.
  void keyPressEvent(QKeyEvent* event) override {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && default_button) {
      if (default_button->isEnabled()) default_button->click();
      return;
    }
    if (plain && key == Qt::Key_Escape) {
      if (!cancel_button) close();
      else if (cancel_button->isEnabled()) cancel_button->click();
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

namespace {

// Windows sizes fonts at 96 dots per inch.
int PixelsForPoints(int points) { return (points * 96 + 36) / 72; }

class QtLabel : public QtControl<Label> {
 public:
  explicit QtLabel(QLabel* label) : QtControl(label) {}
  std::string Caption() const override { return Text()->text().toStdString(); }
  void SetCaption(const std::string& caption) override { Text()->setText(QString::fromStdString(caption)); }

 private:
  QLabel* Text() const { return static_cast<QLabel*>(widget_); }
};

class QtButton : public QtControl<Button> {
 public:
  explicit QtButton(QPushButton* button) : QtControl(button) {}
  std::string Caption() const override { return Widget()->text().toStdString(); }
  QPushButton* Widget() const { return static_cast<QPushButton*>(widget_); }
};

// A swatch: a plain panel filled with its colour.
class QtSwatchWidget : public QWidget {
 public:
  QtSwatchWidget(QWidget* parent, std::function<void(QMouseEvent*)> on_press)
      : QWidget(parent), on_press_(std::move(on_press)) {}
  // QtPanel writes this directly, so it has to call update() afterwards to make the new colour
  // visible.
  QColor color = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), color);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (on_press_) on_press_(event);
  }

 private:
  std::function<void(QMouseEvent*)> on_press_;
};

class QtPanel : public QtControl<Panel> {
 public:
  explicit QtPanel(QtSwatchWidget* swatch) : QtControl(swatch) {}
  Color GetColor() const override { return FromQColor(Swatch()->color); }
  // The widget itself holds the colour, so GetColor returns what is painted; a trip through QColor
  // keeps the red, green and blue parts.
  void SetColor(Color color) override {
    Swatch()->color = ToQColor(color);
    Swatch()->update();
  }

 private:
  QtSwatchWidget* Swatch() const { return static_cast<QtSwatchWidget*>(widget_); }
};

class QtSpinEdit : public QtControl<SpinEdit> {
 public:
  explicit QtSpinEdit(QtSpinField* field) : QtControl(field) {}
  int Value() const override { return Field()->Value(); }
  void SetValue(int value) override { Field()->SetValue(value); }
  std::string Text() const override { return Field()->Text().toStdString(); }
  void SetText(const std::string& text) override { Field()->SetText(QString::fromStdString(text)); }

 private:
  QtSpinField* Field() const { return static_cast<QtSpinField*>(widget_); }
};

// Group boxes and bevel panels can hold other controls.
class QtContainer {
 public:
  virtual ~QtContainer() = default;
  // Lets ParentWidget reach the Qt widget behind a control without knowing which kind of container
  // it is.
  virtual QWidget* Widget() const = 0;
};

class QtGroupBox : public QtControl<GroupBox>, public QtContainer {
 public:
  explicit QtGroupBox(QGroupBox* box) : QtControl(box) {}
  std::string Caption() const override { return static_cast<QGroupBox*>(widget_)->title().toStdString(); }
  QWidget* Widget() const override { return widget_; }
};

class QtBevelPanel : public QtControl<BevelPanel>, public QtContainer {
 public:
  explicit QtBevelPanel(QFrame* frame) : QtControl(frame) {}
  QWidget* Widget() const override { return widget_; }
};

}  // namespace

QtDialogForm::QtDialogForm(Platform& platform, QWidget* owner)
    : platform_(platform), owner_(owner), widget_(new QtDialogWidget) {
  // The window's own font, as the main window's: a small sans serif.
  QFont font("Arial");
  font.setPixelSize(11);
  widget_->setFont(font);
  widget_->on_close = [this] {
    Dispatch(events_.OnClose);
    // Keys go back to the window the dialog was over, as a desktop's
    // window manager would send them; without one they would go nowhere.
    if (owner_ && owner_->isVisible() && owner_->isEnabled()) owner_->activateWindow();
  };
}

// The callback captures this, so it is cleared before the members go and cannot reach a form that
// is being destroyed.
QtDialogForm::~QtDialogForm() { widget_->on_close = nullptr; }

// RunGuarded skips an empty handler, so events that were never set need no check before they are
// dispatched.
void QtDialogForm::Dispatch(const std::function<void()>& handler) { RunGuarded(platform_.GetDialogs(), handler); }

QWidget* QtDialogForm::Widget() const { return widget_.get(); }

void QtDialogForm::SetEvents(FormEvents events) { events_ = std::move(events); }

int QtDialogForm::Left() const { return widget_->pos().x(); }

int QtDialogForm::Top() const { return widget_->pos().y(); }

// Width and Height include the window frame, in line with SetBounds; SetClientSize takes the area
// inside the frame.
int QtDialogForm::Width() const { return widget_->frameGeometry().width(); }

int QtDialogForm::Height() const { return widget_->frameGeometry().height(); }

void QtDialogForm::SetBounds(int left, int top, int width, int height) {
  widget_->move(left, top);
  // setFixedSize wants the size without the frame, so the frame's share is taken off: a width of
  // 300 with 16 pixels of frame sets 284. Bounds smaller than the frame end at 0.
  const QSize frame = widget_->frameGeometry().size() - widget_->geometry().size();
  widget_->setFixedSize(std::max(width - frame.width(), 0), std::max(height - frame.height(), 0));
}

ScreenRect QtDialogForm::OuterFrame() const {
  const QRect frame = widget_->frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void QtDialogForm::MoveTo(int left, int top) {
  // The frame the desktop adds is known once the dialog has been shown;
  // before that the owner's, whose frame is alike, stands in for it.
  QSize frame = widget_->frameGeometry().size() - widget_->geometry().size();
  if (frame.isNull() && owner_) frame = owner_->frameGeometry().size() - owner_->geometry().size();
  const QSize outer = widget_->size() + frame.expandedTo(QSize(0, 0));
  QScreen* screen = owner_ && owner_->screen() ? owner_->screen() : QGuiApplication::screenAt(QPoint(left, top));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    // Wholly on the screen, so its buttons can always be reached.
    const QRect available = screen->availableGeometry();
    left = std::clamp(left, available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
    top = std::clamp(top, available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
  }
  widget_->move(left, top);
}

void QtDialogForm::SetDefaultButton(Button& button) {
  QPushButton* push = static_cast<QtButton&>(button).Widget();
  push->setDefault(true);
  widget_->default_button = push;
}

void QtDialogForm::SetCancelButton(Button& button) {
  widget_->cancel_button = static_cast<QtButton&>(button).Widget();
}

bool QtDialogForm::Enabled() const { return widget_->isEnabled(); }

void QtDialogForm::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

bool QtDialogForm::Visible() const { return widget_->isVisible(); }

void QtDialogForm::Show() {
  // A form that is already visible is only brought to the front; OnActivate does not run again and
  // so cannot overwrite what the user has entered.
  if (!widget_->isVisible()) {
    // The form is placed and filled before it appears, so it never shows
    // stale values or jumps.
    Dispatch(events_.OnActivate);
    // An owner that has no native window yet cannot be linked; the dialog is then shown without
    // the tie.
    if (owner_ && owner_->windowHandle()) {
      widget_->winId();  // creates the native window the owner is set on
      widget_->windowHandle()->setTransientParent(owner_->windowHandle());
    }
  }
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
}

void QtDialogForm::Hide() { widget_->hide(); }

std::string QtDialogForm::Caption() const { return widget_->windowTitle().toStdString(); }

void QtDialogForm::SetCaption(const std::string& caption) {
  widget_->setWindowTitle(QString::fromStdString(caption));
}

// Sends a close event, so OnClose runs as it does for the title bar's button. Hide() skips that
// handler.
void QtDialogForm::Close() { widget_->close(); }

void QtDialogForm::SetClientSize(int width, int height) { widget_->setFixedSize(width, height); }

QWidget* QtDialogForm::ParentWidget(Control* parent) const {
  // A null parent, or a control that is no container, fails the cast, and the new control then
  // lands on the dialog itself.
  if (auto* container = dynamic_cast<QtContainer*>(parent)) return container->Widget();
  return widget_.get();
}

Label& QtDialogForm::AddLabel(const std::string& caption, int left, int top, int width, int height,
                              const LabelStyle& style, Control* parent) {
  auto* label = new QLabel(QString::fromStdString(caption), ParentWidget(parent));
  label->setGeometry(left, top, width, height);
  if (style.centered) label->setAlignment(Qt::AlignCenter);
  if (style.sunken_border) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without a font name the label keeps the inherited font, and font_points has no effect.
  if (!style.font_name.empty()) {
    QFont font(QString::fromStdString(style.font_name));
    font.setStyleHint(QFont::TypeWriter);  // a fixed-pitch stand-in where the face is missing
    font.setPixelSize(PixelsForPoints(style.font_points));
    label->setFont(font);
  }
  // controls_ holds pointers, so the reference returned below stays valid when later controls are
  // added. The element just added is a QtLabel, which makes the cast to Label correct; the other
  // Add methods work the same way.
  controls_.push_back(std::make_unique<QtLabel>(label));
  return static_cast<Label&>(*controls_.back());
}

Button& QtDialogForm::AddButton(const std::string& caption, int left, int top, int width, int height,
                                ClickHandler on_click, Control* parent) {
  auto* button = new QPushButton(QString::fromStdString(caption), ParentWidget(parent));
  button->setGeometry(left, top, width, height);
  // A button with the focus takes Enter itself, as on every desktop.
  button->setAutoDefault(true);
  QObject::connect(button, &QPushButton::clicked, widget_.get(),
                   [this, on_click = std::move(on_click)] { Dispatch(on_click); });
  controls_.push_back(std::make_unique<QtButton>(button));
  return static_cast<Button&>(*controls_.back());
}

Panel& QtDialogForm::AddPanel(int left, int top, int width, int height, MouseDownHandler on_mouse_down) {
  auto* swatch = new QtSwatchWidget(widget_.get(), [this, on_mouse_down](QMouseEvent* event) {
    if (!on_mouse_down) return;
    // Buttons other than the right and middle ones count as left here, while the board view drops
    // those it does not know.
    const MouseButton button = event->button() == Qt::RightButton    ? MouseButton::Right
                               : event->button() == Qt::MiddleButton ? MouseButton::Middle
                                                                     : MouseButton::Left;
    ShiftState shift{event->modifiers().testFlag(Qt::ShiftModifier),
                     event->modifiers().testFlag(Qt::ControlModifier)};
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    // Capturing by reference works because Dispatch runs the handler before it returns, while
    // these locals still exist.
    Dispatch([&] { on_mouse_down(button, shift, x, y); });
  });
  swatch->setGeometry(left, top, width, height);
  controls_.push_back(std::make_unique<QtPanel>(swatch));
  return static_cast<Panel&>(*controls_.back());
}

SpinEdit& QtDialogForm::AddSpinEdit(int min, int max, int left, int top, int width, int height,
                                    Control* parent) {
  // The limits are handed to the field alone; the adapter keeps no copy and passes values and text
  // straight through.
  auto* field = new QtSpinField(ParentWidget(parent), min, max);
  field->setGeometry(left, top, width, height);
  controls_.push_back(std::make_unique<QtSpinEdit>(field));
  return static_cast<SpinEdit&>(*controls_.back());
}

GroupBox& QtDialogForm::AddGroupBox(const std::string& caption, int left, int top, int width, int height) {
  // The returned box can be the parent in later Add calls, so it has to be made before its
  // contents; their left and top then count from the box's corner.
  auto* box = new QGroupBox(QString::fromStdString(caption), widget_.get());
  box->setGeometry(left, top, width, height);
  controls_.push_back(std::make_unique<QtGroupBox>(box));
  return static_cast<GroupBox&>(*controls_.back());
}

BevelPanel& QtDialogForm::AddBevelPanel(int left, int top, int width, int height) {
  auto* frame = new QFrame(widget_.get());
  // Only a sunken line one pixel wide is drawn, with no caption. As a container it can be a parent
  // just like a group box.
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setGeometry(left, top, width, height);
  controls_.push_back(std::make_unique<QtBevelPanel>(frame));
  return static_cast<BevelPanel&>(*controls_.back());
}

}  // namespace vardeko::ui
