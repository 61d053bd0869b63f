#include "data/account_table.h"

namespace postvane {

Account newAccountEntry() {
    Account account;
    account.Secure = 1; // STARTTLS
    return account;
}

bool isNewAccountEntry(const Account& account) {
    Account plain = account;
    plain.Secure = 0;
    return account.Secure == 1 && isEmptySlot(plain);
}

// Entry 0, the default empty configuration, exists from the start.
std::vector<Account> AccountTable{newAccountEntry()};
int CurrentAccount = 0;

void resetAccountTable() {
    AccountTable.clear();
    AccountTable.push_back(newAccountEntry());
}

void clampCurrentAccount() {
    const int last = AccountTable.empty() ? 0 : int(AccountTable.size() - 1);
    if (CurrentAccount > last)
        CurrentAccount = last;
    if (CurrentAccount < 0)
        CurrentAccount = 0;
}

} // namespace postvane
