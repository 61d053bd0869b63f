/*
 * Carries the update check up to the wizard. It downloads the information file into the download
 * folder, rejects server error answers and incomplete information, and builds the
 * UpdateWizardState that the wizard and the download thread share. It also builds this program's
 * own request and the wizard's opening texts. beginUpdateCheck removes the information file on
 * each way that ends without a wizard. finishUpdateCheck removes it once the wizard closes, and
 * decides about the other downloads under lifecycleLock, where downloadRunning is read.
 */
#include "update_check.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "data/ini_file.h"
#include "data/settings.h"
#include "platform/file_system.h"
#include "platform/program_info.h"
#include "update/update_signature.h"
#include "update/update_text.h"
#include "update/version_compare.h"

namespace postvane {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string folderOf(const std::string& file) {
    const std::size_t separator = file.find_last_of("/\\");
    // Both slash kinds count as separators. A path without either gives "", which then also
    // becomes the download folder when none was given.
    return separator == std::string::npos ? std::string() : file.substr(0, separator);
}

UpdateCheckStart stopWith(const UpdateRequest& request, std::string message,
                          MessageIcon icon = MessageIcon::Information) {
    return {nullptr, std::move(message), icon, updateWizardCaption(request.programName)};
}

bool hasEveryRequestText(const UpdateRequest& request) {
    return !request.infoAddress.empty() && !request.programName.empty() &&
           !request.version.empty() && !request.productPage.empty();
}

std::shared_ptr<UpdateWizardState> newWizardState(const UpdateRequest& request) {
    auto state = std::make_shared<UpdateWizardState>();
    state->request = request;
    state->programFolder = folderOf(request.programFile);
    // The fallback is applied before infoFile and localInstaller are derived, so both always name
    // files in a concrete folder.
    if (state->request.downloadFolder.empty())
        state->request.downloadFolder = state->programFolder;
    state->infoFile = fs::joinPath(state->request.downloadFolder, kUpdateInfoFileName);
    state->localInstaller = fs::joinPath(state->request.downloadFolder, kUpdateInstallerFileName);
    return state;
}

std::string problemText(UpdateInfoProblem problem) {
    switch (problem) {
    case UpdateInfoProblem::NoInstaller:
        return UpdateText(kUpdateTextNoInstaller);
    case UpdateInfoProblem::NoProduct:
        return UpdateText(kUpdateTextNoProduct);
    // LocalReference, and None should it arrive here, both fall through to the general
    // no-information text.
    case UpdateInfoProblem::LocalReference:
    case UpdateInfoProblem::None:
        break;
    }
    return UpdateText(kUpdateTextNoInformation);
}

} // namespace

std::string updateWizardCaption(std::string_view programName) {
    return std::string(programName) + " - LiveRenew";
}

UpdateCheckStart beginUpdateCheck(const UpdateRequest& request, const PendingInstaller& pending) {
    // Missing request text returns a start with no wizard and an empty message, so
    // showUpdateCheckMessage shows nothing.
    if (!hasEveryRequestText(request))
        return {};
    // This check comes before any download, so an already recorded installer costs no network
    // traffic.
    if (pending.isRecorded())
        return stopWith(request, UpdateText(kUpdateTextDonePreviously));

    std::shared_ptr<UpdateWizardState> state = newWizardState(request);
    const std::string& infoFile = state->infoFile;
    HttpTimeouts infoTimeouts = request.timeouts;
    // Connect and receive limits come from the request, and only the overall limit is replaced.
    // DownloadToFile applies it to its size request and its fetch together.
    infoTimeouts.totalMs = request.infoTimeLimitMs;
    if (DownloadToFile(request.programName, request.infoAddress, infoFile, {}, infoTimeouts,
                       kMaxUpdateInfoBytes) <= 0) {
        fs::removeFile(infoFile);
        return stopWith(request, UpdateText(kUpdateTextNoInformation));
    }
    // The size is checked again before the whole file is read into memory; a file above the limit
    // is handled like a failed read.
    const std::optional<std::string> text =
        fs::fileSize(infoFile) <= kMaxUpdateInfoBytes ? fs::readWholeFile(infoFile) : std::nullopt;
    if (!text) {
        fs::removeFile(infoFile);
        return stopWith(request, UpdateText(kUpdateTextNoInformation));
    }
    if (const std::optional<std::string> reason = serverErrorText(*text)) {
        fs::removeFile(infoFile);
        // The message reads the no-result text, ":", CR LF, CR LF, and then the server's reason.
        return stopWith(request, UpdateText(kUpdateTextNoResult) + ":" + std::string(kLineBreak) +
                                     std::string(kLineBreak) + *reason);
    }
    UpdateInfoReading reading;
    {
        // The braces end the scope right after parsing, before the information is used.
        const ini::ReadOnceScope once(infoFile, *text);
        reading = readUpdateInfo(infoFile, request.programName);
    }
    if (reading.problem != UpdateInfoProblem::None) {
        fs::removeFile(infoFile);
        return stopWith(request, problemText(reading.problem));
    }
    state->info = std::move(reading.info);
    state->critical = state->info.critical;
    state->newer = isNewerVersion(state->info.version, request.version);
    // On success the message is empty, so no box is shown and the wizard opens instead.
    return {state, {}, MessageIcon::Information, updateWizardCaption(request.programName)};
}

std::string updateDownloadFolder() {
    std::string base = environmentValue("XDG_CACHE_HOME");
    // An empty or relative XDG_CACHE_HOME is ignored in favour of HOME/.cache. Without HOME there
    // is no folder.
    if (base.empty() || base.front() != '/') {
        const std::string home = environmentValue("HOME");
        if (home.empty())
            return {};
        base = fs::joinPath(home, ".cache");
    }
    const std::string folder =
        fs::joinPath(fs::joinPath(base, kCompanyFolderName), kProductFolderName);
    // Downloads wait here until they are verified: only the user may reach them.
    if (!fs::makeFolders(folder) || !fs::isFolder(folder) || ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

UpdateRequest programUpdateRequest(const std::string& settingsPath) {
    UpdateRequest request;
    request.infoAddress = kUpdateInfoAddress;
    request.programName = kProgramName;
    request.version = kProgramVersion;
    request.productPage = kWebAddress;
    std::error_code error;
    // On failure the error code is set and the path is empty, so programFile and then the program
    // folder become "".
    request.programFile = std::filesystem::read_symlink("/proc/self/exe", error).string();
    request.downloadFolder = updateDownloadFolder();
    request.publicKey = readUpdateKey(settingsPath);
    return request;
}

void showUpdateCheckMessage(const UpdateCheckStart& start) {
    if (start.message.empty())
        return;
    MessageBoxRequest box;
    box.text = start.message;
    box.icon = start.icon;
    box.caption = start.caption;
    showMessageBox(box);
}

WizardView initialWizardView(const UpdateWizardState& state, std::string_view dateText) {
    const std::string& programName = state.request.programName;
    WizardView view;
    view.caption = updateWizardCaption(programName);
    view.heading =
        std::string("  ").append(UpdateText(kUpdateTextTitle)).append(" ").append(programName);
    view.nextText = UpdateText(kUpdateTextNext);
    view.cancelText = UpdateText(kUpdateTextCancel);
    view.restartBoxText = UpdateText(kUpdateTextRestartBox);
    view.message =
        UpdateText(kUpdateTextWelcome) + std::string(kLineBreak) + std::string(kLineBreak);
    // When the offer is not newer, Next and the restart box are hidden and Cancel is relabelled
    // Close.
    if (state.newer) {
        view.message += UpdateText(kUpdateTextNewUpdate);
        if (state.critical)
            view.message.append(" ").append(UpdateText(kUpdateTextCritical));
        view.message += std::string(kLineBreak) + UpdateText(kUpdateTextClickNext);
        view.versionLine = updateVersionLine(programName, state.info, dateText);
    } else {
        view.message += UpdateText(kUpdateTextNoUpdates);
        view.nextVisible = false;
        view.restartBoxVisible = false;
        view.cancelText = UpdateText(kUpdateTextClose);
    }
    // The replacement runs after every part of the message is assembled, so a placeholder in any
    // of these texts is filled. versionLine is not touched.
    replaceAll(view.message, "%apptitle%", programName);
    return view;
}

void removeUpdateDownloads(UpdateWizardState& state) {
    if (!state.localArchive.empty())
        fs::removeFile(state.localArchive);
    if (!state.workFolder.empty())
        fs::removeFolder(state.workFolder);
    // The installer path is always set by newWizardState, so it is removed unconditionally.
    // Archive and work folder are removed only once the download thread has set them.
    fs::removeFile(state.localInstaller);
}

int finishUpdateCheck(UpdateWizardState& state) {
    fs::removeFile(state.infoFile);
    // cancelled is raised before the lock is taken, so a running download can stop at its next
    // piece without waiting for this thread.
    state.cancelled = true;
    std::lock_guard guard(state.lifecycleLock);
    state.wizardClosed = true;
    // wizardClosed is written under the same lock that downloadRunning is read under. While a
    // download still runs, or once something was installed, nothing beyond the information file is
    // removed here.
    if (!state.downloadRunning && state.result == kUpdateNothingInstalled)
        removeUpdateDownloads(state);
    return state.result;
}

} // namespace postvane
