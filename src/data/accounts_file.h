// accounts_file: loading and saving the AccountTable as "postvane.dat".
//
// The two worker bodies run on a worker thread while the user-interface thread
// waits; the starters below do the setting, starting and waiting. Each worker
// clears BusyFlag under DataLock as its very last action, on every path.
//
//   loadAccounts(path, refill, note)
//       resets AccountTable to entry 0 and reads the file into entries 1..C.
//       A missing or empty file is an empty database (true). A file of an older
//       version (Windows-1252 texts) is read and converted; `note` (may be empty)
//       is then given the one-line text of "MSG_DATAUPGRADE" for the log, and the
//       next save writes the current version - nothing is asked. A file that is not
//       an accounts file (wrong signature, version above 102, unreadable) is
//       moved aside (rejected_file.h), "ERR_DATABASE" is shown with the name it
//       was kept under, the table keeps entry 0 only and the result is false;
//       the list is not refilled. A damaged file (cut short, trailing bytes)
//       loads as far as it goes, a copy of it is kept aside and the user is told
//       the same way. On success `refill` (the account-list refill, may be
//       empty) is called - from the worker thread - and CurrentAccount clamped.
//   saveAccounts(path)
//       writes entries 1..N that are not empty slots, atomically, mode 0600.
//       Written: the file holds them; Removed: nothing to write, the file was
//       deleted; Failed: the old file is unchanged. A file at `path` that is not
//       an accounts file is moved aside first and never overwritten or removed.
//   Both workers call `refill` and show their message box from the worker
//   thread: the GUI's refill and message-box handler must hand the work to the
//   user-interface thread (which keeps processing events while it waits).
//   runAccountsLoad(path, refill, note) / runAccountsSave(path)
//       the starters: set BusyFlag, start the worker, wait for it with the text
//       of "MSG_LOADING" / "MSG_SAVING" (busy_flag.h) and return its result.
//       Call them on the user-interface thread while no other worker runs.
#pragma once

#include <functional>
#include <string>

namespace postvane {

using AccountListRefill = std::function<void()>;
using AccountsNote = std::function<void(const std::string&)>;

enum class SaveOutcome { Written, Removed, Failed };

bool loadAccounts(const std::string& path, const AccountListRefill& refill,
                  const AccountsNote& note = {});
SaveOutcome saveAccounts(const std::string& path);
bool runAccountsLoad(const std::string& path, const AccountListRefill& refill,
                     const AccountsNote& note = {});
SaveOutcome runAccountsSave(const std::string& path);

} // namespace postvane
