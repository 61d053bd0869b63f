// account_config: the account configuration page's values and how they are
// written back into the account table - the step that also creates a new account
// (the empty entry 0 given a name) and names an account left without one. No Qt.
//
//   AccountPageValues             the texts and the authentication choice the page
//                                 shows (authChoice is the 1-based list position)
//   pageValuesOf(account)         the values the page shows for `account`; an
//                                 account that holds nothing yet (the new-account
//                                 entry) shows STARTTLS, a stored Secure byte other
//                                 than 0..2 shows as no encryption
//   writeBackAccount(page, table, current, unnamedText)
//       stores `page` into table[current] as a fresh record: the account's address
//       list, messages (with their selection; -1 without messages), headers, test
//       address and the Reserved bytes (the account's id) move over; the
//       mailing options are the page's; the run-time fields (pending
//       test, error list) do not. An account other than entry 0 left without a
//       name is named `unnamedText` + " #" + its index. Entry 0 given a name
//       becomes a new last account (`current` moves to it) and entry 0 is empty
//       again. Secure is the page's security choice, except that a stored byte
//       other than 0..2 is kept while the page still shows it (as no encryption).
//       Returns what changed, for the account list.
//   holdsUserInput(account)       true when `account` holds anything a user typed
//                                 or added (texts, authentication choice, lists,
//                                 test address); the list selection, the
//                                 connection security alone and run-time fields
//                                 do not count
#pragma once

#include "data/account.h"

#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct AccountPageValues {
    std::string name;
    std::string server;
    std::string userName;
    std::string password;
    int authChoice = 1; // 1-based position in the authentication list
    int securityChoice = 2; // 1 none, 2 STARTTLS, 3 TLS from the first byte
    std::string fromAddr;
    std::string fromName;
    MailingOptions mailing; // unsubscribe and DKIM (account_mailing.h stores them)
};

struct WriteBackOutcome {
    bool created = false;       // entry 0 became the new account `current`
    bool nameChanged = false;   // the account list must be redrawn
    std::string assignedName;   // set when the page's name was replaced
    std::string previousName;   // the name before, when it changed (the fields move)
};

AccountPageValues pageValuesOf(const Account& account);
WriteBackOutcome writeBackAccount(const AccountPageValues& page, std::vector<Account>& table,
                                  int& current, std::string_view unnamedText);
bool holdsUserInput(const Account& account);

} // namespace postvane
