// update_download: the download of an update, run on its own thread once the
// user clicks "Next" in the wizard.
//
// Sequence (runUpdateDownload):
//   1. observer.downloadStarted(connecting text, initializing text)
//   2. the archive size: "Size", else asked of the server; 0 fails (text 64)
//   3. a new work folder "UPD......" in the download folder (mkdtemp)
//   4. the installer: its size asked for the progress range, then downloaded
//      from "Stub" to the local installer; failure: text 65
//   5. the archive: downloaded from "Location" to work folder + "/tsetup.zip";
//      failure: text 64
//   6. both checked against "Signature" with the public key (update_signature);
//      failure: text 74 and every download is removed
//   7. the install script appended to the installer, which is then recorded as
//      the pending installer; result 2 with restart, else 1
//   8. on failure: result 0, the archive and the work folder are removed
//   9. observer.downloadFinished(outcome)
// Progress: during each download observer.progressRange(size) and then
// observer.progress(received, text) at most every kProgressInterval; the text is
// "Downloading... <label>, <n> KB (of <m> KB)". Setting state.cancelled (the
// wizard closed) stops the transfer at its next piece.
//
//   runUpdateDownload(state, restart, observer, pending)  the sequence, on the
//                                  calling thread; returns the result 0, 1 or 2
//   UpdateDownloader               runs it on a std::thread, at most once per
//                                  state; the destructor cancels and joins;
//                                  finished() tells a waiting loop when to join
// Observer calls come from the download thread; the GUI marshals them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "update/install_script.h"
#include "update/pending_installer.h"
#include "update/update_check.h"

namespace postvane {

inline constexpr std::chrono::milliseconds kProgressInterval{50};

struct UpdateDownloadOutcome {
    int result = kUpdateNothingInstalled;
    std::string message;   // label 101
    std::string errorText; // label 102; empty on success
};

class UpdateDownloadObserver {
public:
    virtual ~UpdateDownloadObserver() = default;
    // Disable the restart box, hide "Next", show the progress bar, set both labels.
    virtual void downloadStarted(const std::string& message, const std::string& detail) = 0;
    // Progress bar to 0 with the range 0..maximum.
    virtual void progressRange(std::int64_t maximum) = 0;
    virtual void progress(std::int64_t received, const std::string& detail) = 0;
    // Hide the progress bar, show the texts, button 2 becomes "Close" and default.
    virtual void downloadFinished(const UpdateDownloadOutcome& outcome) = 0;
};

int runUpdateDownload(UpdateWizardState& state, RestartProgram restart,
                      UpdateDownloadObserver& observer,
                      PendingInstaller& pending = pendingInstaller());

class UpdateDownloader {
public:
    UpdateDownloader() = default;
    UpdateDownloader(const UpdateDownloader&) = delete;
    UpdateDownloader& operator=(const UpdateDownloader&) = delete;
    ~UpdateDownloader();

    // False (nothing started) when this state's download was started before. The
    // observer must outlive the thread.
    bool start(std::shared_ptr<UpdateWizardState> state, RestartProgram restart,
               UpdateDownloadObserver& observer, PendingInstaller& pending = pendingInstaller());
    void wait();
    // True once the started thread has done its last step (wait() returns at once).
    bool finished() const { return m_finished; }

private:
    std::shared_ptr<UpdateWizardState> m_state;
    std::atomic<bool> m_finished = false;
    std::thread m_thread;
};

} // namespace postvane
