// update_wizard: the update wizard window over the update check of update/.
//
//   runUpdateWizard(owner)   the whole check from the window: the information file
//                            fetched off the GUI thread, the wizard shown when a
//                            version is offered, its downloads, and the clean-up.
//                            Returns 0 (nothing installed), 1 (prepared, restart by
//                            hand) or 2 (the program must carry on with Exit).
//                            Does nothing (0) while a worker owns the data.
//   runUpdateWizard(owner, request, pending)
//                            the same for a given request and pending installer
//                            (programUpdateRequest(settings file) and the
//                            program-wide one above)
//
// The information download runs on a worker while the busy popup shows and the
// event loop keeps running; its failure is shown in a message box owned by
// `owner`. The wizard (dialog units, 280 x 155): a white heading band, the
// message, a progress bar shown while downloading, the version line (or the
// download's progress and error text), "Restart program after completion",
// "Next >" and "Cancel"/"Close". "Next" starts the download thread once; its
// reports reach the widgets as queued calls, so the thread never waits for the
// window. Closing the wizard stops a running download at once and waits (the
// window still responsive) until the thread is gone before the check ends.
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

struct UpdateRequest;
class PendingInstaller;

int runUpdateWizard(QWidget* owner);
int runUpdateWizard(QWidget* owner, const UpdateRequest& request, PendingInstaller& pending);

} // namespace postvane
