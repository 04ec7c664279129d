/*
 * Draws filled rectangles, lines and text into an off-screen image and leaves it to the owner to
 * show it. Drawing sets dirty_, which TakeDirty reads and clears, so each change is announced
 * once. A single QPainter is opened on first use and stays open between drawing calls; EndPainting
 * closes it before the image is shown or replaced. Flush lets a long handler show its progress at
 * a limited rate.
 */
#include "ui/qt/qt_canvas.h"

#include <algorithm>

namespace vardeko::ui {

namespace {

// About 60 presentations a second while a long handler repaints.
constexpr std::chrono::milliseconds kPresentInterval{16};

// Windows sizes fonts at 96 dots per inch, rounding to the nearest pixel.
int PixelsForPoints(int points) { return (points * 96 + 36) / 72; }

}  // namespace

QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

Color FromQColor(const QColor& color) { return MakeColor(color.red(), color.green(), color.blue()); }

QtCanvas::QtCanvas(std::function<void()> present_now) : present_now_(std::move(present_now)) {}

QtCanvas::~QtCanvas() { EndPainting(); }

void QtCanvas::Resize(QSize size, qreal device_pixel_ratio) {
  // The image must not be replaced while the painter is still active on it.
  EndPainting();
  width_ = std::max(size.width(), 0);
  height_ = std::max(size.height(), 0);
  const qreal ratio = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
  // At least one pixel each way, since a painter cannot open on a null image. A width of 101 at a
  // ratio of 1.5 gives 152 pixels.
  QImage image(std::max(1, qRound(width_ * ratio)), std::max(1, qRound(height_ * ratio)),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  image_ = std::move(image);
  dirty_ = true;
}

const QImage& QtCanvas::Image() {
  EndPainting();
  return image_;
}

bool QtCanvas::TakeDirty() {
  const bool was = dirty_;
  dirty_ = false;
  if (was) EndPainting();
  return was;
}

QPainter& QtCanvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
  }
  return painter_;
}

void QtCanvas::EndPainting() {
  if (painter_.isActive()) painter_.end();
}

void QtCanvas::SetBrushColor(Color color) { brush_ = ToQColor(color); }

void QtCanvas::SetPenColor(Color color) { pen_ = ToQColor(color); }

void QtCanvas::SetPenWidth(int width) { pen_width_ = std::max(width, 1); }

void QtCanvas::SetFontName(const std::string& name) {
  if (name == font_name_) return;
  font_name_ = name;
  // Font() builds the font again when text is next drawn, so several changes in a row cost one
  // rebuild.
  font_.reset();
}

void QtCanvas::SetFontSize(int points) {
  if (points == font_points_) return;
  font_points_ = points;
  font_.reset();
}

const QFont& QtCanvas::Font() {
  // The font and its metrics are built together, so metrics_ is valid once Font() has returned;
  // TextOut relies on that order.
  if (!font_) {
    QFont font(QString::fromStdString(font_name_));
    // The default 8 points become (8 * 96 + 36) / 72 = 11 pixels.
    font.setPixelSize(std::max(1, PixelsForPoints(font_points_)));
    // The same pixels on every screen: explicit hinting, no style guessing.
    font.setHintingPreference(QFont::PreferFullHinting);
    font_ = font;
    metrics_.emplace(font);
  }
  return *font_;
}

void QtCanvas::Fill(int x1, int y1, int x2, int y2, const QColor& color) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_);
  y2 = std::min(y2, height_);
  // A rectangle that is empty after clipping leaves dirty_ as it was, so it causes no repaint.
  if (x1 >= x2 || y1 >= y2) return;
  Painter().fillRect(QRect(x1, y1, x2 - x1, y2 - y1), color);
  dirty_ = true;
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  Fill(x1, y1, x2, y2, brush_);
  if (pen_width_ == 1 && pen_ == brush_) return;  // the outline adds nothing
  // The pen is centred on the outline x1 .. x2-1, y1 .. y2-1; the corners
  // are square, as a mitred join gives.
  const int before = pen_width_ / 2;
  // With a pen of 3, a rectangle from 10 to 20 has its left band on 9 to 11 and its right band on
  // 18 to 20, centred on 10 and 19.
  const int left = x1 - before;
  const int top = y1 - before;
  const int right = x2 - 1 - before + pen_width_;
  const int bottom = y2 - 1 - before + pen_width_;
  Fill(left, top, left + pen_width_, bottom, pen_);
  Fill(right - pen_width_, top, right, bottom, pen_);
  Fill(left, top, right, top + pen_width_, pen_);
  Fill(left, bottom - pen_width_, right, bottom, pen_);
}

void QtCanvas::MoveTo(int x, int y) {
  current_x_ = x;
  current_y_ = y;
}

void QtCanvas::LineTo(int x, int y) {
  const int before = pen_width_ / 2;
  if (y == current_y_ && x != current_x_) {
    // The end point is not drawn.
    const int from = x > current_x_ ? current_x_ : x + 1;
    // Towards the left the start pixel is drawn and the end pixel is not: from 8 to 3, pixels 4 to
    // 8 are filled.
    const int to = x > current_x_ ? x : current_x_ + 1;
    Fill(from, y - before, to, y - before + pen_width_, pen_);
  } else if (x == current_x_ && y != current_y_) {
    const int from = y > current_y_ ? current_y_ : y + 1;
    const int to = y > current_y_ ? y : current_y_ + 1;
    Fill(x - before, from, x - before + pen_width_, to, pen_);
  } else if (x != current_x_) {
    // Only slanted lines get here; a line of no length paints nothing.
    QPen pen(pen_, pen_width_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QPainter& painter = Painter();
    painter.setPen(pen);
    painter.drawLine(current_x_, current_y_, x, y);
    dirty_ = true;
  }
  current_x_ = x;
  current_y_ = y;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QFont& font = Font();
  const QString q = QString::fromStdString(text);
  const int w = metrics_->horizontalAdvance(q);
  const int h = metrics_->height();
  if (x >= width_ || y >= height_ || x + w <= 0 || y + h <= 0) return;
  // The brush fills the text's whole cell, so new text replaces the old without a separate erase.
  Fill(x, y, x + w, y + h, brush_);
  QPainter& painter = Painter();
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText expects the baseline, while y is the top of the cell, hence the ascent.
  painter.drawText(x, y + metrics_->ascent(), q);
  dirty_ = true;
}

void QtCanvas::Flush() {
  const auto now = std::chrono::steady_clock::now();
  // dirty_ is left alone on either path, so TakeDirty still reports what a skipped Flush did not
  // show.
  if (now - last_present_ < kPresentInterval) return;  // shown when the handler returns
  last_present_ = now;
  EndPainting();
  if (present_now_) present_now_();
}

}  // namespace vardeko::ui
