// options_dialog: see options_dialog.h. A placeholder until the dialog lands.
#include "ui/options_dialog.h"

namespace postvane {

bool runOptionsDialog(QWidget*) {
    return false;
}

} // namespace postvane
