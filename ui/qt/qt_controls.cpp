/*
 * Sets the shortcut text of menu items and paints a status bar by hand. The bar keeps one width
 * and one text for each panel, plus a message that takes the room to the right of the last panel.
 * Its text setters schedule a repaint only when the text differs, so they can be called often at
 * little cost.
 */
#include "ui/qt/qt_controls.h"

#include <QKeySequence>
#include <QPainter>
#include <QPalette>

namespace vardeko::ui {

void QtMenuItem::SetShortcutText(const std::string& keys) {
  // Shown in the menu's shortcut column; active only while the menu itself
  // has the focus, since the window's key handler serves the keys.
  action_->setShortcut(QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText));
  action_->setShortcutContext(Qt::WidgetShortcut);
}

QtStatusBarWidget::QtStatusBarWidget(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  // A little smaller than the menus, so "99x99" fits its 35 pixels.
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
}

void QtStatusBarWidget::SetPanels(std::vector<int> widths) {
  widths_ = std::move(widths);
  // Both vectors must stay the same length, since paintEvent uses one index for them. The old
  // texts are lost, so panels are set before their texts.
  texts_.assign(widths_.size(), QString());
  update();
}

void QtStatusBarWidget::SetText(int index, const QString& text) {
  if (index < 0 || index >= static_cast<int>(texts_.size())) return;
  if (texts_[static_cast<std::size_t>(index)] == text) return;
  texts_[static_cast<std::size_t>(index)] = text;
  update();
}

void QtStatusBarWidget::SetMessage(const QString& text) {
  if (message_ == text) return;
  message_ = text;
  update();
}

void QtStatusBarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.window());
  int x = 0;
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    // A sunken panel: dark edge above and left, light edge below and right.
    const QRect panel(x, 2, widths_[i] - 1, height() - 3);
    // A panel of width 35 at x = 0 covers pixels 0 to 33, which leaves one free before its
    // neighbour.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(panel.topLeft(), panel.topRight());
    painter.drawLine(panel.topLeft(), panel.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(panel.bottomLeft(), panel.bottomRight());
    painter.drawLine(panel.topRight(), panel.bottomRight());
    painter.setPen(pal.color(QPalette::WindowText));
    // The clip keeps long text off the edges and out of the next panel; restore() lifts it again.
    painter.save();
    painter.setClipRect(panel.adjusted(1, 1, -1, -1));
    painter.drawText(panel.adjusted(2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, texts_[i]);
    painter.restore();
    x += widths_[i];
  }
  // The message is left out when the panels fill the bar, and shortened with dots when it is wider
  // than the room left.
  if (!message_.isEmpty() && x < width()) {
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRect(x + 4, 0, width() - x - 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(message_, Qt::ElideRight, width() - x - 4));
  }
}

std::string QtStatusBar::PanelText(int index) const {
  const auto& texts = widget_->Texts();
  // An index without a panel reads as an empty text here and is ignored by SetText.
  if (index < 0 || index >= static_cast<int>(texts.size())) return {};
  return texts[static_cast<std::size_t>(index)].toStdString();
}

void QtStatusBar::SetPanelText(int index, const std::string& text) {
  widget_->SetText(index, QString::fromStdString(text));
}

}  // namespace vardeko::ui
