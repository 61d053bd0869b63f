// account_table: the process-wide table of accounts and the account shown.
//
// AccountTable[0] is the default empty configuration; 1..N are the user's
// accounts in file order (a deleted account leaves an empty slot until the
// next load). CurrentAccount is the index shown in the main window.
// Both belong to the user-interface thread; a worker borrows them while
// BusyFlag is set (see busy_flag.h).
//
//   resetAccountTable()          releases every account and leaves entry 0 alone, empty
//   clampCurrentAccount()        a value above N becomes N, a negative one 0
//   currentAccount()             the account shown: AccountTable[CurrentAccount], or
//                                nullptr when CurrentAccount lies outside the table.
//                                It only reads; choosing another account is the
//                                window's command, never a side effect of asking.
#pragma once

#include "data/account.h"

#include <vector>

namespace postvane {

extern std::vector<Account> AccountTable;
extern int CurrentAccount;

void resetAccountTable();
void clampCurrentAccount();
Account* currentAccount();

} // namespace postvane
