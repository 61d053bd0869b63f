// accounts_file: loading and saving the AccountTable as "postvane.dat".
//
// The two worker bodies run on a worker thread while the user-interface thread
// waits; the starters below do the setting, starting and waiting. Each worker
// clears BusyFlag under DataLock as its very last action, on every path.
//
//   readAccountsFile(path)
//       the accounts of the file (1..C) in a table of its own; touches no shared
//       data, so it is the load worker's body. A missing or empty file is an empty
//       database (read). A file that is not an accounts file (wrong signature,
//       version above 101, unreadable) is moved aside (rejected_file.h),
//       "ERR_DATABASE" is shown with the name it was kept under, and nothing is
//       read. A damaged file (cut short, trailing bytes) reads as far as it goes,
//       a copy of it is kept aside and the user is told the same way.
//   installLoadedAccounts(loaded, refill)
//       on the thread that owns AccountTable: resets it to entry 0 and moves the
//       read accounts in as 1..C, then calls `refill` (the account-list refill,
//       may be empty) and clamps CurrentAccount. False when nothing was read (the
//       table keeps entry 0 only and the list is not refilled).
//   loadAccounts(path, refill)
//       both of the above on the calling thread; clears BusyFlag when done.
//   saveAccounts(path)
//       writes entries 1..N that are not empty slots, atomically, mode 0600.
//       Written: the file holds them; Removed: nothing to write, the file was
//       deleted; Failed: the old file is unchanged. A file at `path` that is not
//       an accounts file is moved aside first and never overwritten or removed.
//   Both workers show their message box from the worker thread: the GUI's
//   message-box handler must hand the work to the user-interface thread (which
//   keeps processing events while it waits).
//   runAccountsLoad(path, refill) / runAccountsSave(path)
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

enum class SaveOutcome { Written, Removed, Failed };

struct LoadedAccounts {
    bool read = false;             // false: the file was refused, nothing read
    std::vector<Account> accounts; // the accounts 1..C in file order
};

LoadedAccounts readAccountsFile(const std::string& path);
bool installLoadedAccounts(LoadedAccounts loaded, const AccountListRefill& refill);
bool loadAccounts(const std::string& path, const AccountListRefill& refill);
SaveOutcome saveAccounts(const std::string& path);
bool runAccountsLoad(const std::string& path, const AccountListRefill& refill);
SaveOutcome runAccountsSave(const std::string& path);

} // namespace postvane
