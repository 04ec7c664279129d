#include "ui/qt/headless_setup.h"

#include <cstdlib>

#include <QString>
#include <QtGlobal>

namespace vardeko::ui {

namespace {

QtMessageHandler previous_handler = nullptr;

// The offscreen platform says so for every window it cannot raise or size
// by hints; everything else Qt says is worth seeing.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (previous_handler) previous_handler(type, context, message);
}

}  // namespace

void PrepareHeadlessQt() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  previous_handler = qInstallMessageHandler(QuietMessageHandler);
}

}  // namespace vardeko::ui
