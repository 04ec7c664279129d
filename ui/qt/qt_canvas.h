#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>

#include "ui/platform/canvas.h"

namespace vardeko::ui {

QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

// A canvas that paints into an image the size of the board area. The view
// shows the image; painting never waits for the screen.
class QtCanvas : public Canvas {
 public:
  // present_now shows the image at once (a synchronous repaint of the view).
  explicit QtCanvas(std::function<void()> present_now);
  ~QtCanvas() override;

  // A new image of `size` logical pixels at the screen's pixel ratio.
  void Resize(QSize size, qreal device_pixel_ratio);
  // The image as painted so far, ready to be shown.
  const QImage& Image();
  // Called once a handler has returned: true when there is something new to show.
  bool TakeDirty();

  void SetBrushColor(Color color) override;
  void SetPenColor(Color color) override;
  void SetPenWidth(int width) override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  void Flush() override;

 private:
  QPainter& Painter();
  void EndPainting();
  // Fills x1 <= x < x2, y1 <= y < y2; skips what lies outside the image.
  void Fill(int x1, int y1, int x2, int y2, const QColor& color);
  const QFont& Font();

  std::function<void()> present_now_;
  QImage image_;
  QPainter painter_;
  int width_ = 0;   // logical size of the image
  int height_ = 0;
  bool dirty_ = false;

  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
  int pen_width_ = 1;
  std::string font_name_ = "Arial";
  int font_points_ = 8;
  std::optional<QFont> font_;
  std::optional<QFontMetrics> metrics_;
  int current_x_ = 0;
  int current_y_ = 0;

  std::chrono::steady_clock::time_point last_present_{};
};

}  // namespace vardeko::ui
