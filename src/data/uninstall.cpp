/*
 * Deletes the user's data files when the uninstall switch is given. handleUninstallRequest asks
 * the user first, and runs closeRunningCopies whenever that step is set, whatever the answer. Only
 * on Yes does it pass the folder from steps.dataFolder to removeDataFiles. removeDataFiles deletes
 * a fixed list of file names, then any rejected-accounts copies or mailout journals found by
 * scanning the folder, and finally tries to remove the folder itself.
 */
#include "data/uninstall.h"

#include "data/record_file_names.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <filesystem>
#include <unistd.h>

namespace postvane {
namespace {

// compare clamps the count to the name's length, so a name shorter than the prefix compares
// unequal instead of throwing.
bool startsWith(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0;
}

// Copies of an unreadable accounts file, and the in-doubt journals of mailouts
// that ended without closing their record.
bool isLeftOverDataFile(const std::string& name) {
    return startsWith(name, std::string(kAccountsFileName) + ".rejected") ||
           startsWith(name, kMailoutJournalPrefix);
}

} // namespace

bool removeDataFiles(const std::string& folder) {
    if (folder.empty())
        return false;
    bool removed = true;
    // removeFile comes before the && so every file is tried even after an earlier failure; removed
    // only keeps whether all of them succeeded.
    for (const char* name : {kSettingsFileName, kAccountsFileName, kDataFolderLogFileName,
                             kMailoutRecordFileName, kMailoutRecordWalName, kMailoutRecordShmName,
                             kFieldStoreFileName, kFieldStoreWalName, kFieldStoreShmName})
        removed = fs::removeFile(fs::joinPath(folder, name)) && removed;
    std::error_code error;
    // The error_code overload yields no entries when the folder cannot be listed, so the scan is
    // skipped and nothing throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (isLeftOverDataFile(entry.path().filename().string()))
            removed = fs::removeFile(entry.path().string()) && removed;
    // Only an empty folder goes: anything else in it stays, and so does the folder.
    ::rmdir(folder.c_str());
    // The result covers only the file deletions; whether the folder itself went is not reported.
    return removed;
}

bool handleUninstallRequest(bool requested, const UninstallSteps& steps) {
    if (!requested)
        return false;
    // The second button (No) is the default, so pressing Enter does not delete anything; the
    // answer is acted on only after running copies were asked to close.
    const MessageAnswer answer = showMessageBox(ProgramText("MSG_UNINSTALL"), MessageButtons::YesNo,
                                                MessageIcon::Question, DefaultButton::Second);
    if (steps.closeRunningCopies)
        steps.closeRunningCopies();
    // dataFolder is tested because an empty std::function cannot be called; an empty folder text
    // makes removeDataFiles return false at once.
    if (answer == MessageAnswer::Yes && steps.dataFolder)
        removeDataFiles(steps.dataFolder());
    return true;
}

} // namespace postvane
