// update_check: the update check up to the wizard, the wizard's texts, and the
// clean-up when the wizard closes. No window here: the wizard dialog calls these.
//
//   beginUpdateCheck(request, pending)
//       the checks before the wizard, in order: every request text given; no
//       installer pending already (else text 63); the information file downloaded
//       (else 66: also when it takes longer than request.infoTimeLimitMs in all
//       or is larger than kMaxUpdateInfoBytes); a server "ERROR:" answer (68, ":", an empty line
//       and the server's reason); "Stub" present (else 65); "Version", "Modified" and "Location"
//       present (else 67); then "Critical", "Size" and whether the offered version is newer.
//       Result: the wizard state to show, or the text of the message box to show instead (empty
//       when nothing is shown). The information file is removed on every way that does not show the
//       wizard. The file is read and parsed once (ini::ReadOnceScope), so a large or hostile file
//       costs time linear in its size. (This platform is always connected: there is no dial-up
//       step.)
//   updateDownloadFolder()  the per-user cache folder for update downloads:
//                           $XDG_CACHE_HOME (default ~/.cache) + "/Tarsel Works/
//                           PostVane", made (mode 0700) when missing; "" on failure
//   programUpdateRequest(settingsPath)
//                           the request of this program: its information address,
//                           name, version and web page, the running executable,
//                           updateDownloadFolder() and the "UpdateKey" setting
//   showUpdateCheckMessage(start)  shows start.message, if any, through the
//                                  platform message box with the wizard's caption
//   initialWizardView(state, dateText)
//       captions, texts and which controls show when the wizard opens; dateText
//       is the "Modified" date as the window formats it (parseReleaseDate)
//   finishUpdateCheck(state)  when the wizard has closed: removes the information
//       file and, when nothing was installed, the downloads (left to the download
//       thread when it is still running); returns the result 0, 1 or 2
//
// Threading: beginUpdateCheck and finishUpdateCheck on the user-interface thread;
// the state is shared with the download thread (update_download) and stays valid
// while either holds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "update/http_client.h"
#include "update/pending_installer.h"
#include "update/update_info.h"

namespace postvane {

inline constexpr const char* kUpdateInfoFileName = "updater1.tmpdat";
inline constexpr const char* kUpdateArchiveFileName = "tsetup.zip";
inline constexpr const char* kUpdateInstallerFileName = "tsetup.exe";
// The information file is small; a server sending more, or dripping it for
// longer than this, ends the check.
inline constexpr std::int64_t kMaxUpdateInfoBytes = 64 * 1024;
inline constexpr int kUpdateInfoTimeLimitMs = 30000;

struct UpdateRequest {
    std::string infoAddress;    // "http://.../updater.txt"
    std::string programName;    // "PostVane"
    std::string version;        // the running program's version
    std::string productPage;    // shown after a failure
    std::string programFile;    // full path of the running program
    std::string downloadFolder; // information file, installer, work folder; "" = program folder
    std::string publicKey;      // base64 Ed25519 key (readUpdateKey)
    HttpTimeouts timeouts;      // installer and archive: per connect and per read
    int infoTimeLimitMs = kUpdateInfoTimeLimitMs; // the whole information download
};

enum UpdateResult : int {
    kUpdateNothingInstalled = 0,
    kUpdatePreparedRestartByHand = 1,
    kUpdatePreparedCloseNow = 2,
};

struct UpdateWizardState {
    UpdateRequest request;
    UpdateInfo info;
    std::string programFolder;  // {APPDIR}: the program file's folder
    std::string infoFile;       // download folder + "/updater1.tmpdat"
    std::string localInstaller; // download folder + "/tsetup.exe"
    bool newer = false;
    bool critical = false;

    // Written by the download thread.
    std::string workFolder;   // set once the folder exists
    std::string localArchive; // work folder + "/tsetup.zip"
    std::atomic<bool> started = false;
    std::atomic<bool> cancelled = false; // the wizard closed: stop at the next piece
    std::atomic<int> result = kUpdateNothingInstalled;

    std::mutex lifecycleLock; // guards the two flags below
    bool downloadRunning = false;
    bool wizardClosed = false;
};

struct UpdateCheckStart {
    std::shared_ptr<UpdateWizardState> wizard; // null: no wizard
    std::string message;                       // the message box text instead ("" = none)
    MessageIcon icon = MessageIcon::Information;
    std::string caption;
};

struct WizardView {
    std::string caption;        // dialog caption
    std::string heading;        // label 100
    std::string message;        // label 101
    std::string versionLine;    // label 102, only when newer
    std::string nextText;       // button 1
    std::string cancelText;     // button 2
    std::string restartBoxText; // check box 103, ticked at start
    bool nextVisible = true;    // also enabled when visible
    bool restartBoxVisible = true;
};

UpdateCheckStart beginUpdateCheck(const UpdateRequest& request,
                                  const PendingInstaller& pending = pendingInstaller());
std::string updateDownloadFolder();
UpdateRequest programUpdateRequest(const std::string& settingsPath);
void showUpdateCheckMessage(const UpdateCheckStart& start);
std::string updateWizardCaption(std::string_view programName);
WizardView initialWizardView(const UpdateWizardState& state, std::string_view dateText);
int finishUpdateCheck(UpdateWizardState& state);

// Removes the archive, the installer and the work folder of a failed update.
void removeUpdateDownloads(UpdateWizardState& state);

} // namespace postvane
