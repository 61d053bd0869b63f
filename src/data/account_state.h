// account_state: the account state kept in the settings file around the
// accounts file - read at start-up and after a restore, saved at exit and
// before a backup. User-interface thread only; both wait for the accounts-file
// worker (accounts_file.h).
//
//   loadAccountState(refill, lastPageIndex, note)
//       CurrentAccount = "LastAccount"; loads the accounts file of the data folder
//       with the load worker ("MSG_LOADING"; `refill` is the account-list refill,
//       `note` receives the log note of a converted older file, accounts_file.h);
//       a CurrentAccount still outside 0..N (after a rejected file) becomes 0.
//       Returns "LastTab" clamped to 0..lastPageIndex: the page to show. The
//       caller then shows that page and CurrentAccount and clears the status text.
//   saveAllData(selectedTab, mainWindow)
//       the save routine: the accounts file with the save worker ("MSG_SAVING"),
//       then "LastTab", "LastAccount", the main window's placement (when given)
//       and the sort keys. False when the accounts file could not be written.
#pragma once

#include "data/accounts_file.h"
#include "data/window_placement.h"

#include <optional>

namespace postvane {

int loadAccountState(const AccountListRefill& refill, int lastPageIndex,
                     const AccountsNote& note = {});
bool saveAllData(int selectedTab, const std::optional<WindowPlacement>& mainWindow);

} // namespace postvane
