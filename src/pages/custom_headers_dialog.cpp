// custom_headers_dialog: see custom_headers_dialog.h. A placeholder until the
// dialog lands.
#include "pages/custom_headers_dialog.h"

namespace postvane {

bool runCustomHeadersDialog(QWidget*, Account&) {
    return false;
}

} // namespace postvane
