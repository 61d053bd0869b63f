// accounts_file: loading and saving the AccountTable as "postvane.dat".
//
// The two worker bodies run on a worker thread while the user-interface thread
// waits; the starters below do the setting, starting and waiting. Each worker
// clears BusyFlag under DataLock as its very last action, on every path.
//
//   readAccountsFile(path)
//       the accounts of the file (1..C) in a table of its own; touches no shared
//       data, so it is the load worker's body. A missing or empty file is an empty
//       database (read). A file of an older version (Windows-1252 texts) is read
//       and converted, and its version is kept in the result. A file that is not
//       an accounts file (wrong signature, version above 102, unreadable) is moved
//       aside (rejected_file.h), "ERR_DATABASE" is shown with the name it was kept
//       under, and nothing is read. A damaged file (cut short, trailing bytes)
//       reads as far as it goes, a copy of it is kept aside and the user is told
//       the same way. The accounts' mailing options come from the settings file
//       beside it (account_mailing.h).
//   installLoadedAccounts(loaded, refill, note)
//       on the thread that owns AccountTable: resets it to entry 0 and moves the
//       read accounts in as 1..C, then calls `refill` (the account-list refill,
//       may be empty) and clamps CurrentAccount. When the file was of an older
//       version, `note` (may be empty) is first given the one-line text of
//       "MSG_DATAUPGRADE" for the log; the next save writes the current version -
//       nothing is asked. False when nothing was read (the table keeps entry 0
//       only, the list is not refilled and nothing is noted).
//   loadAccounts(path, refill, note)
//       both of the above on the calling thread; clears BusyFlag when done.
//   saveAccounts(path)
//       writes entries 1..N that are not empty slots, atomically, mode 0600.
//       Written: the file holds them; Removed: nothing to write, the file was
//       deleted; Failed: the old file is unchanged. A file at `path` that is not
//       an accounts file is moved aside first and never overwritten or removed.
//       Accounts with mailing options get their ids first; the options are
//       then written to the settings file beside it (Failed when that fails).
//   Both workers show their message box from the worker thread: the GUI's
//   message-box handler must hand the work to the user-interface thread (which
//   keeps processing events while it waits).
//   runAccountsLoad(path, refill, note) / runAccountsSave(path)
//       the starters: set BusyFlag, start the worker, wait for it with the text
//       of "MSG_LOADING" / "MSG_SAVING" (busy_flag.h) and return its result.
//       The load installs what its worker read only after the worker has ended,
//       on the calling thread - the table never changes while the window waits.
//       Call them on the user-interface thread while no other worker runs.
#pragma once

#include "data/account.h"

#include <functional>
#include <string>
#include <vector>

namespace postvane {

using AccountListRefill = std::function<void()>;
using AccountsNote = std::function<void(const std::string&)>;

enum class SaveOutcome { Written, Removed, Failed };

struct LoadedAccounts {
    bool read = false;             // false: the file was refused, nothing read
    int version = 0;               // the file's format version (current when new)
    std::vector<Account> accounts; // the accounts 1..C in file order
};

LoadedAccounts readAccountsFile(const std::string& path);
bool installLoadedAccounts(LoadedAccounts loaded, const AccountListRefill& refill,
                           const AccountsNote& note = {});
bool loadAccounts(const std::string& path, const AccountListRefill& refill,
                  const AccountsNote& note = {});
SaveOutcome saveAccounts(const std::string& path);
bool runAccountsLoad(const std::string& path, const AccountListRefill& refill,
                     const AccountsNote& note = {});
SaveOutcome runAccountsSave(const std::string& path);

} // namespace postvane
