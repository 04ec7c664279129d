#include "ui/main_form/main_form.h"

namespace vardeko::ui {

// The settings and About dialogs come with their own forms; until then
// their menu items do nothing.
void TMainForm::New1Click() {}

void TMainForm::Settings1Click() {}

void TMainForm::About1Click() {}

}  // namespace vardeko::ui
