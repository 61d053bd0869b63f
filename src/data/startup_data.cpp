/*
 * Runs the start-up steps that touch the data folder: resolving and recording it, the uninstall
 * switch, and claiming the single running instance. prepareDataFolder records the folder through
 * setDataFolder before it sets the languages folder and upgrades files into the data folder.
 */
#include "data/startup_data.h"

#include "data/settings.h"
#include "data/uninstall.h"
#include "lang/language_choice.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace postvane {

std::optional<UpgradeOutcome> prepareDataFolder() {
    const std::string folder = resolveDataFolder(kCompanyFolderName, kProductFolderName);
    // The folder is recorded even when it is empty; the empty case then stops, with a message
    // naming the folder that was wanted.
    setDataFolder(folder);
    if (folder.empty()) {
        showMessageBox(dataFolderFailureText(wantedDataFolder(kCompanyFolderName,
                                                              kProductFolderName)),
                       MessageButtons::Ok, MessageIcon::Error);
        return std::nullopt;
    }
    setUserLanguagesFolder(fs::joinPath(folder, "Languages"));
    return upgradeDataFiles(folder, fs::programFolder());
}

bool runUninstallIfAsked() {
    UninstallSteps steps;
    steps.closeRunningCopies = [] {
        const std::string socketPath = instanceSocketPath();
        // Waits only when the close request reached a running copy, so when no copy is running the
        // uninstall goes on at once.
        if (sendToRunningCopy(socketPath, InstanceRequest::Close))
            waitForRunningCopyToEnd(socketPath, kCloseWaitMilliseconds);
    };
    steps.dataFolder = [] {
        return resolveDataFolder(kCompanyFolderName, kProductFolderName, PathSwitch::Ignore);
    };
    // A flag switch answers "1" when present and "" otherwise.
    return handleUninstallRequest(readSwitch("UNINSTALL", SwitchKind::Flag) == "1", steps);
}

InstanceClaim claimInstanceAtStartup(InstanceRequestHandler onRequest) {
    return claimSingleInstance(instanceSocketPath(), InstanceRequest::Activate,
                               std::move(onRequest));
}

} // namespace postvane
