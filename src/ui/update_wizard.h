// update_wizard: the update wizard window over the update check of update/.
//
//   runUpdateWizard(owner)   the whole check from the window: the information file
//                            fetched off the GUI thread, the wizard shown when a
//                            version is offered, its downloads, and the clean-up.
//                            Returns 0 (nothing installed), 1 (prepared, restart by
//                            hand) or 2 (the program must carry on with Exit).
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

int runUpdateWizard(QWidget* owner);

} // namespace postvane
