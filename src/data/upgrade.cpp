/*
 * Moves the settings and accounts files from the program's folder into the data folder.
 * upgradeDataFiles returns NothingToDo when both folders are the same or neither file lies beside
 * the program. It asks before overwriting when the data folder already holds either file, then
 * moves each file in turn. It stops at the first failure, after an error box.
 */
#include "data/upgrade.h"

#include "data/settings.h"
#include "lang/program_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <array>
#include <filesystem>
#include <unistd.h>

namespace postvane {
namespace {

// equivalent compares the folders on disk; when it cannot, for example because a folder does not
// exist, the error is set and the full-path texts are compared instead.
bool isSameFolder(const std::string& first, const std::string& second) {
    std::error_code error;
    if (std::filesystem::equivalent(first, second, error) && !error)
        return true;
    return fs::fullPath(first) == fs::fullPath(second);
}

UpgradeOutcome reportFailure() {
    showMessageBox(ProgramText("ERR_UPGRADE"), MessageButtons::Ok, MessageIcon::Information);
    return UpgradeOutcome::Failed;
}

// The source is unlinked only after the atomic write succeeded, so a failed read or write leaves
// the old file where it was.
bool moveFile(const std::string& from, const std::string& to) {
    const auto bytes = fs::readWholeFile(from);
    return bytes && fs::writeFileAtomically(to, *bytes, fs::FileMode::Private) &&
           ::unlink(from.c_str()) == 0;
}

} // namespace

UpgradeOutcome upgradeDataFiles(const std::string& dataFolder, const std::string& programFolder) {
    if (dataFolder.empty())
        return reportFailure();
    if (isSameFolder(dataFolder, programFolder))
        return UpgradeOutcome::NothingToDo;
    // This order makes the settings file move before the accounts file.
    const std::array<const char*, 2> names = {kSettingsFileName, kAccountsFileName};
    bool oldFileFound = false;
    bool newFileFound = false;
    // Both flags mean "any": one old file beside the program starts the upgrade, and one file
    // already in the data folder brings up the overwrite question.
    for (const char* name : names) {
        oldFileFound = oldFileFound || fs::fileExists(fs::joinPath(programFolder, name));
        newFileFound = newFileFound || fs::fileExists(fs::joinPath(dataFolder, name));
    }
    if (!oldFileFound)
        return UpgradeOutcome::NothingToDo;
    if (newFileFound) {
        if (showMessageBox(ProgramText("MSG_UPGRADE1"), MessageButtons::OkCancel,
                           MessageIcon::Information) != MessageAnswer::Ok)
            return UpgradeOutcome::Cancelled;
    } else {
        // This box offers only OK and its answer is not checked, so the move always follows.
        showMessageBox(ProgramText("MSG_UPGRADE2"), MessageButtons::Ok, MessageIcon::Information);
    }
    for (const char* name : names) {
        const std::string from = fs::joinPath(programFolder, name);
        // A name absent from the program folder is skipped; a file moved earlier stays moved when
        // a later one fails.
        if (fs::fileExists(from) && !moveFile(from, fs::joinPath(dataFolder, name)))
            return reportFailure();
    }
    return UpgradeOutcome::Moved;
}

} // namespace postvane
