/*
 * Runs one update download: DownloadRun fetches the installer and the archive, checks both against
 * the signed update information, appends the install script to the installer, records it as
 * pending and reports an outcome to the observer. runUpdateDownload runs this on the calling
 * thread, and UpdateDownloader runs it on its own std::thread. In both cases the atomic started
 * flag of the shared UpdateWizardState lets only the first call run. The state's cancelled flag
 * stops transfers through both the timeouts and the progress callback. lifecycleLock guards
 * downloadRunning and wizardClosed, so a failed run whose wizard has already closed removes its
 * downloads itself.
 */
#include "update_download.h"

#include <cstdlib>
#include <optional>

#include "platform/file_system.h"
#include "update/update_signature.h"
#include "update/update_text.h"

namespace postvane {
namespace {

using Clock = std::chrono::steady_clock;

// mkdtemp replaces the trailing X's in place with a unique name and creates the folder, so on
// success the pattern string holds the real path; nullopt means no folder exists.
std::optional<std::string> makeWorkFolder(const std::string& parent) {
    std::string pattern = fs::joinPath(parent, "UPDXXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return pattern;
}

class DownloadRun {
public:
    // m_timeouts is a copy, so pointing its stop flag at state.cancelled leaves the request's own
    // timeouts untouched.
    DownloadRun(UpdateWizardState& state, RestartProgram restart, UpdateDownloadObserver& observer,
                PendingInstaller& pending)
        : m_state(state), m_request(state.request), m_timeouts(state.request.timeouts),
          m_restart(restart), m_observer(observer), m_pending(pending) {
        // Closing the wizard ends a transfer at once, even one waiting for data.
        m_timeouts.stop = &state.cancelled;
    }

    int run() {
        {
            // downloadRunning is raised under lifecycleLock before any file is created, and it is
            // lowered under the same lock only after the outcome has been reported.
            std::lock_guard guard(m_state.lifecycleLock);
            m_state.downloadRunning = true;
        }
        m_state.result = kUpdateNothingInstalled;
        m_observer.downloadStarted(UpdateText(kUpdateTextConnecting),
                                   UpdateText(kUpdateTextInitializing));
        // prepareInstaller runs only when both downloads verified, so an unverified installer
        // never receives a script and is never recorded as pending.
        std::optional<int> error = fetchAndVerify();
        if (!error)
            error = prepareInstaller();
        UpdateDownloadOutcome outcome = conclude(error);
        m_observer.downloadFinished(outcome);
        // The lock is held while downloadRunning drops and wizardClosed is read, so a close cannot
        // fall between the two; if the wizard already closed and nothing was installed, this run
        // deletes the downloads.
        std::lock_guard guard(m_state.lifecycleLock);
        m_state.downloadRunning = false;
        if (m_state.wizardClosed && outcome.result == kUpdateNothingInstalled)
            removeUpdateDownloads(m_state);
        return outcome.result;
    }

private:
    // Downloads installer and archive and checks them; the number of the error
    // text when anything fails.
    std::optional<int> fetchAndVerify() {
        const UpdateInfo& info = m_state.info;
        if (info.signature.empty())
            return kUpdateTextBadSignature;
        // A Size of 0 or less is asked of the server; a still non-positive answer, or a cancel
        // during that request, fails as no archive before any folder is made.
        std::int64_t archiveSize = info.size;
        if (archiveSize <= 0)
            archiveSize = HttpGet(m_request.programName, info.location, {}, {}, m_timeouts);
        if (archiveSize <= 0 || m_state.cancelled)
            return kUpdateTextNoArchive;
        const std::optional<std::string> workFolder = makeWorkFolder(m_request.downloadFolder);
        if (!workFolder)
            return kUpdateTextNoResult;
        m_state.workFolder = *workFolder;
        m_state.localArchive = fs::joinPath(*workFolder, kUpdateArchiveFileName);

        // The installer's size only sets the progress range; a failed size request does not stop
        // its download.
        const std::int64_t installerSize =
            HttpGet(m_request.programName, info.stub, {}, {}, m_timeouts);
        if (!download(info.stub, m_state.localInstaller, installerSize, "Installation Executable"))
            return kUpdateTextNoInstaller;
        if (!download(info.location, m_state.localArchive, archiveSize,
                      m_request.programName + " Update Files"))
            return kUpdateTextNoArchive;
        if (!signatureVerifies())
            return kUpdateTextBadSignature;
        return std::nullopt;
    }

    // Checking cancel first means a cancelled run never resets the progress bar or starts the next
    // transfer; success is DownloadToFile returning more than zero.
    bool download(const std::string& address, const std::string& path, std::int64_t rangeSize,
                  const std::string& label) {
        if (m_state.cancelled)
            return false;
        m_observer.progressRange(rangeSize);
        return DownloadToFile(m_request.programName, address, path, progressReporter(label),
                              m_timeouts) > 0;
    }

    HttpProgress progressReporter(const std::string& label) {
        // Returning false aborts the transfer. lastReport lives in this lambda, so each download
        // reports its first piece at once and then at most once per kProgressInterval; with 50 ms
        // and pieces every 10 ms, about one in five updates the observer.
        return [this, label, lastReport = std::optional<Clock::time_point>()](
                   std::string_view, std::int64_t received, std::int64_t expected) mutable {
            if (m_state.cancelled)
                return false;
            const Clock::time_point now = Clock::now();
            if (!lastReport || now - *lastReport >= kProgressInterval) {
                lastReport = now;
                // KB are whole numbers by integer division: 1536 bytes shows as 1 KB.
                m_observer.progress(received, UpdateText(kUpdateTextDownloading) + " " + label +
                                                  ", " + std::to_string(received / 1024) +
                                                  " KB (of " + std::to_string(expected / 1024) +
                                                  " KB)");
            }
            return true;
        };
    }

    bool signatureVerifies() const {
        // The digests come from the files as written to disk, so the signature covers exactly what
        // will run.
        const std::optional<std::string> installerDigest = sha256FileHex(m_state.localInstaller);
        const std::optional<std::string> archiveDigest = sha256FileHex(m_state.localArchive);
        if (!installerDigest || !archiveDigest)
            return false;
        const std::string key =
            m_request.publicKey.empty() ? std::string(kDefaultUpdateKey) : m_request.publicKey;
        return verifyUpdateSignature(key, m_state.info.signature,
                                     updateSignedText(m_request.programName, m_state.info,
                                                      *installerDigest, *archiveDigest));
    }

    std::optional<int> prepareInstaller() {
        const InstallScriptPlaces places{kUpdateArchiveFileName, m_state.workFolder,
                                         m_state.programFolder, m_request.programFile};
        const std::string script = buildInstallScript(m_state.info.updateLines, places, m_restart);
        // Both the append and the recording must succeed; either failure ends with the no-result
        // text, which conclude treats like a bad signature.
        if (!appendInstallScript(m_state.localInstaller, script) ||
            !m_pending.record(m_state.localInstaller))
            return kUpdateTextNoResult;
        return std::nullopt;
    }

    UpdateDownloadOutcome conclude(std::optional<int> error) {
        UpdateDownloadOutcome outcome;
        if (!error) {
            // On success the result tells whether the program closes now or must be restarted by
            // hand; on failure it keeps the default kUpdateNothingInstalled.
            outcome.result = m_restart == RestartProgram::Yes ? kUpdatePreparedCloseNow
                                                              : kUpdatePreparedRestartByHand;
            outcome.message =
                UpdateText(kUpdateTextCompleted) + "\r\n\r\n" +
                UpdateText(m_restart == RestartProgram::Yes ? kUpdateTextRestartNow
                                                            : kUpdateTextRestartByHand);
        } else {
            outcome.message = UpdateText(kUpdateTextFailed) + " " + m_request.productPage;
            outcome.errorText = UpdateText(*error);
            // Nothing unverified stays behind; the installer of a plain failure
            // goes when the wizard closes.
            if (*error == kUpdateTextBadSignature || *error == kUpdateTextNoResult)
                removeUpdateDownloads(m_state);
            else
                removeArchiveAndWorkFolder();
        }
        // Stored in the shared state so that a repeated runUpdateDownload call on this state
        // returns it.
        m_state.result = outcome.result;
        return outcome;
    }

    // Keeps the local installer, and skips any path that is still empty.
    void removeArchiveAndWorkFolder() {
        if (!m_state.localArchive.empty())
            fs::removeFile(m_state.localArchive);
        if (!m_state.workFolder.empty())
            fs::removeFolder(m_state.workFolder);
    }

    UpdateWizardState& m_state;
    const UpdateRequest& m_request;
    HttpTimeouts m_timeouts;
    RestartProgram m_restart;
    UpdateDownloadObserver& m_observer;
    PendingInstaller& m_pending;
};

} // namespace

int runUpdateDownload(UpdateWizardState& state, RestartProgram restart,
                      UpdateDownloadObserver& observer, PendingInstaller& pending) {
    // exchange returns the old flag, so only the first call on a state runs; any later call
    // returns the state's current result without waiting.
    if (state.started.exchange(true))
        return state.result;
    return DownloadRun(state, restart, observer, pending).run();
}

UpdateDownloader::~UpdateDownloader() {
    // Cancel before join, so a transfer waiting for data ends instead of holding up destruction.
    if (m_state)
        m_state->cancelled = true;
    wait();
}

bool UpdateDownloader::start(std::shared_ptr<UpdateWizardState> state, RestartProgram restart,
                             UpdateDownloadObserver& observer, PendingInstaller& pending) {
    // A null state, a second start on this downloader and a state already started elsewhere are
    // refused. The lambda keeps its own shared_ptr to the state but also captures this, which is
    // why the destructor joins.
    if (!state || m_thread.joinable() || state->started.exchange(true))
        return false;
    m_state = state;
    m_thread = std::thread([this, state, restart, &observer, &pending] {
        DownloadRun(*state, restart, observer, pending).run();
        m_finished = true;
    });
    return true;
}

void UpdateDownloader::wait() {
    // After a join the thread is no longer joinable, so calling wait again does nothing.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace postvane
