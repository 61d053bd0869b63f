/*
 * Pairs loading and saving of the accounts file with the window state kept in the settings file.
 */
#include "data/account_state.h"

#include "data/account_table.h"
#include "data/settings.h"

namespace postvane {

int loadAccountState(const AccountListRefill& refill, int lastPageIndex,
                     const AccountsNote& note) {
    CurrentAccount = readLastAccount();
    runAccountsLoad(accountsFilePath(), refill, note);
    // LastAccount is read before the load, so after a rejected or shorter file it may lie outside
    // the table.
    if (CurrentAccount < 0 || CurrentAccount >= int(AccountTable.size()))
        CurrentAccount = 0;
    return readLastTab(lastPageIndex);
}

bool saveAllData(int selectedTab, const std::optional<WindowPlacement>& mainWindow) {
    const SaveOutcome saved = runAccountsSave(accountsFilePath());
    saveAccountState(selectedTab, mainWindow);
    return saved != SaveOutcome::Failed;
}

} // namespace postvane
