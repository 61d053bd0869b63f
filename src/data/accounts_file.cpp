/*
 * Loads and saves AccountTable through a worker thread while the calling thread waits. runAsWorker
 * sets BusyFlag, starts the body, waits with a status text and joins the thread; each body clears
 * BusyFlag through ClearBusyOnExit. Loading decodes into a separate table, and
 * installLoadedAccounts moves it into AccountTable only afterwards. Saving gives accounts their
 * ids and writes the accounts file, then writes the mailing options to the settings file beside
 * it.
 */
#include "data/accounts_file.h"

#include "data/account_mailing.h"
#include "data/account_table.h"
#include "data/accounts_format.h"
#include "data/busy_flag.h"
#include "data/rejected_file.h"
#include "lang/program_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <fcntl.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace postvane {
namespace {

// Clears BusyFlag when the worker body leaves, whatever path it takes.
struct ClearBusyOnExit {
    ~ClearBusyOnExit() { clearBusy(); }
};

void reportUnreadableFile(const std::optional<std::string>& keptAs) {
    std::string text = ProgramText("ERR_DATABASE");
    if (keptAs)
        text += "\r\n\r\n" + *keptAs;
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Information);
}

// The first bytes of a file, enough for its signature.
std::string readSignature(const std::string& path) {
    // Eight bytes are enough for hasAccountsSignature to judge. The result is shorter for a short
    // file and empty when the file cannot be opened.
    std::string bytes(8, '\0');
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    const ssize_t got = ::read(descriptor, bytes.data(), bytes.size());
    ::close(descriptor);
    // A failed read returns -1, which leaves the result empty.
    bytes.resize(got > 0 ? std::size_t(got) : 0);
    return bytes;
}

// False when a foreign file sits at `path` and could not be put aside.
bool clearWayForSave(const std::string& path) {
    // A missing or empty file, or one with the accounts signature, may be overwritten as it is.
    if (fs::fileSize(path) <= 0 || hasAccountsSignature(readSignature(path)))
        return true;
    const auto bytes = fs::readWholeFile(path);
    // A foreign file that cannot be moved aside makes the save fail rather than be overwritten.
    return keepFileAside(path, bytes.value_or(std::string()), KeepMode::Move).has_value();
}

template <typename Result, typename Work> Result runAsWorker(const char* waitTextKey, Work work) {
    Result result{};
    setBusy();
    // The lambda refers to this frame's result and work, so the thread is joined before the
    // function returns.
    std::thread worker([&result, &work] { result = work(); });
    waitForWorker(ProgramText(waitTextKey));
    worker.join();
    return result;
}

} // namespace

LoadedAccounts readAccountsFile(const std::string& path) {
    const auto bytes = fs::readWholeFile(path);
    // A file that exists but cannot be read is moved aside without its contents, and nothing is
    // loaded. A missing file goes on and decodes from an empty string.
    if (!bytes && fs::fileExists(path)) {
        reportUnreadableFile(keepFileAside(path, {}, KeepMode::Move));
        return {};
    }
    DecodedAccounts decoded = decodeAccountsFile(bytes.value_or(std::string()));
    if (decoded.status == DecodeStatus::Rejected) {
        reportUnreadableFile(keepFileAside(path, *bytes, KeepMode::Move));
        return {};
    }
    // A damaged file is copied aside and stays in place, and the accounts decoded from it are
    // still used.
    if (decoded.status == DecodeStatus::Damaged)
        reportUnreadableFile(keepFileAside(path, *bytes, KeepMode::Copy));
    readAccountMailing(decoded.accounts, settingsPathBeside(path));
    return {true, decoded.version, std::move(decoded.accounts)};
}

bool installLoadedAccounts(LoadedAccounts loaded, const AccountListRefill& refill,
                           const AccountsNote& note) {
    // The table is reset even when nothing was read, so a refused file leaves only entry 0.
    resetAccountTable();
    if (!loaded.read)
        return false;
    // The note's version placeholder receives the older file's version number.
    if (loaded.version < kAccountsVersion && note)
        note(replacePlaceholder(ProgramText("MSG_DATAUPGRADE"), "version",
                                std::to_string(loaded.version)));
    for (Account& account : loaded.accounts)
        AccountTable.push_back(std::move(account));
    if (refill)
        refill();
    // Clamping comes after the table is filled, so CurrentAccount fits the new size.
    clampCurrentAccount();
    return true;
}

bool loadAccounts(const std::string& path, const AccountListRefill& refill,
                  const AccountsNote& note) {
    ClearBusyOnExit clearBusyOnExit;
    return installLoadedAccounts(readAccountsFile(path), refill, note);
}

SaveOutcome saveAccounts(const std::string& path) {
    ClearBusyOnExit clearBusyOnExit;
    // Ids come first because they are encoded in the Reserved bytes and also name the settings
    // sections written below.
    ensureAccountIds(AccountTable);
    const auto encoded = encodeAccountsFile(AccountTable);
    // When encoding fails or a foreign file cannot be put aside, neither file is touched.
    if (!encoded || !clearWayForSave(path))
        return SaveOutcome::Failed;
    SaveOutcome outcome = SaveOutcome::Failed;
    // With no account to store, the file is deleted instead of being written empty.
    if (encoded->count == 0)
        outcome = fs::removeFile(path) ? SaveOutcome::Removed : SaveOutcome::Failed;
    else if (fs::writeFileAtomically(path, encoded->bytes, fs::FileMode::Private))
        outcome = SaveOutcome::Written;
    // The mailing options follow the accounts that were written (account_mailing.h).
    if (outcome != SaveOutcome::Failed &&
        !writeAccountMailing(AccountTable, settingsPathBeside(path)))
        outcome = SaveOutcome::Failed;
    return outcome;
}

bool runAccountsLoad(const std::string& path, const AccountListRefill& refill,
                     const AccountsNote& note) {
    // The worker decodes into its own table; the shared one changes only here,
    // on the calling thread, while no view can be painting it.
    LoadedAccounts loaded = runAsWorker<LoadedAccounts>("MSG_LOADING", [&] {
        // BusyFlag is cleared as the body returns, before the calling thread installs the result.
        ClearBusyOnExit clearBusyOnExit;
        return readAccountsFile(path);
    });
    return installLoadedAccounts(std::move(loaded), refill, note);
}

SaveOutcome runAccountsSave(const std::string& path) {
    // saveAccounts clears BusyFlag itself and works on the shared table while the calling thread
    // waits.
    return runAsWorker<SaveOutcome>("MSG_SAVING", [&] { return saveAccounts(path); });
}

} // namespace postvane
