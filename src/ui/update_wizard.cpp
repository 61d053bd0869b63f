// update_wizard: see update_wizard.h. A placeholder until the wizard lands.
#include "ui/update_wizard.h"

namespace postvane {

int runUpdateWizard(QWidget*) {
    return 0;
}

} // namespace postvane
