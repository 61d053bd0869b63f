/*
 * Holds the shared account table and the index of the shown account, and keeps that index within
 * the table's bounds.
 */
#include "data/account_table.h"

namespace postvane {

// Entry 0, the default empty configuration, exists from the start.
std::vector<Account> AccountTable(1);
int CurrentAccount = 0;

void resetAccountTable() {
    AccountTable.clear();
    AccountTable.emplace_back();
}

void clampCurrentAccount() {
    // The empty check keeps size() - 1 from wrapping around; with only entry 0, last is 0.
    const int last = AccountTable.empty() ? 0 : int(AccountTable.size() - 1);
    if (CurrentAccount > last)
        CurrentAccount = last;
    if (CurrentAccount < 0)
        CurrentAccount = 0;
}

Account* currentAccount() {
    if (CurrentAccount < 0 || std::size_t(CurrentAccount) >= AccountTable.size())
        return nullptr;
    return &AccountTable[std::size_t(CurrentAccount)];
}

} // namespace postvane
