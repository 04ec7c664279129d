#pragma once

namespace vardeko::ui {

// For programs that drive the window without a screen (tests, benchmarks):
// Qt's offscreen platform unless the caller chose another, and quiet about
// the window hints that platform cannot honour. Call before the
// application object is made.
void PrepareHeadlessQt();

}  // namespace vardeko::ui
