// account_config: see account_config.h.
#include "data/account_config.h"

#include <algorithm>
#include <utility>

namespace postvane {

AccountPageValues pageValuesOf(const Account& account) {
    AccountPageValues page;
    page.name = account.Name.str();
    page.server = account.Server.str();
    page.userName = account.UserName.str();
    page.password = account.Password.str();
    // The stored Auth byte is 0-based and the page's authChoice is 1-based, so Auth 0 shows as the
    // first entry of the list.
    page.authChoice = int(account.Auth) + 1;
    page.fromAddr = account.FromAddr.str();
    page.fromName = account.FromName.str();
    page.mailing = account.Mailing;
    // Secure 0, 1 and 2 show as choices 1, 2 and 3; for example, a stored 2 shows as 3. Any other
    // stored byte shows as choice 1, no encryption.
    if (account.Secure <= 2)
        page.securityChoice = int(account.Secure) + 1;
    else
        page.securityChoice = 1;
    // holdsUserInput ignores Secure, so an entry with Secure 0 and nothing typed counts as a fresh
    // account and is offered STARTTLS.
    if (account.Secure == 0 && !holdsUserInput(account))
        page.securityChoice = 2; // a new account starts with STARTTLS
    return page;
}

namespace {

std::uint8_t secureByteFromPage(const AccountPageValues& page, const Account& old) {
    // Keeps an out-of-range choice within 1..3; for example, a choice of 0 becomes 1 and stores
    // byte 0.
    const int choice = std::clamp(page.securityChoice, 1, 3);
    // For example, a stored Secure of 7 shows as choice 1, and while the page still says 1 it is
    // returned as 7. Choosing 2 instead returns 1.
    if (old.Secure > 2 && choice == 1)
        return old.Secure; // an unknown stored value stays as long as it shows unchanged
    return std::uint8_t(choice - 1);
}

Account recordFromPage(const AccountPageValues& page) {
    Account record;
    record.Name = page.name;
    record.Server = page.server;
    record.FromAddr = page.fromAddr;
    record.FromName = page.fromName;
    record.UserName = page.userName;
    record.Password = page.password;
    // Page choice 1 becomes Auth 0; the clamp keeps the byte within 0..255, so a choice of 0 or
    // below stores 0.
    record.Auth = std::uint8_t(std::clamp(page.authChoice - 1, 0, 255));
    record.Mailing = page.mailing;
    return record;
}

// The lists belong to the account, not to the page: they move into the new
// record, leaving the old one without them.
void moveListsInto(Account& record, Account& old) {
    record.Addresses = std::move(old.Addresses);
    // Clearing after the move makes the old entry's lists empty whatever state the move left them
    // in.
    old.Addresses.clear();
    if (!old.Messages.empty()) {
        record.Messages = std::move(old.Messages);
        old.Messages.clear();
        record.SelectedMessage = old.SelectedMessage;
    } else {
        // An account without messages has no selected message.
        record.SelectedMessage = -1;
    }
    if (!old.Headers.empty()) {
        record.Headers = std::move(old.Headers);
        old.Headers.clear();
    }
    record.TestAddress = old.TestAddress;
    record.Reserved = old.Reserved;
}

} // namespace

WriteBackOutcome writeBackAccount(const AccountPageValues& page, std::vector<Account>& table,
                                  int& current, std::string_view unnamedText) {
    WriteBackOutcome outcome;
    // With an index outside the table, nothing is stored and the default outcome is returned: all
    // flags false and both names empty.
    if (current < 0 || current >= int(table.size()))
        return outcome;
    Account record = recordFromPage(page);
    // Entry 0 without a name stays the empty default entry, so it is never given a generated name.
    if (current != 0 && record.Name.empty()) {
        // For example, unnamedText "Account" with current 3 gives "Account #3".
        outcome.assignedName = std::string(unnamedText) + " #" + std::to_string(current);
        record.Name = outcome.assignedName;
        // The name is read back from the fixed-size field, so the outcome reports the name
        // actually stored.
        outcome.assignedName = record.Name.str(); // as the field holds it
    }
    Account& old = table[std::size_t(current)];
    // Reads the old entry's stored byte before that entry is overwritten at the end.
    record.Secure = secureByteFromPage(page, old);
    moveListsInto(record, old);
    outcome.nameChanged = record.Name != old.Name;
    if (outcome.nameChanged)
        outcome.previousName = old.Name.str();
    // Any entry other than 0, or entry 0 still without a name, is replaced in place and current
    // keeps its index.
    if (current != 0 || record.Name.empty()) {
        old = std::move(record);
        return outcome;
    }
    // Entry 0 with a name becomes an account. The slot is reset to the empty default and the
    // record is appended; for example, in a 3-entry table the new account gets index 3.
    old = Account{};
    table.push_back(std::move(record));
    current = int(table.size()) - 1;
    outcome.created = true;
    return outcome;
}

bool holdsUserInput(const Account& account) {
    // Zeroes a copy's selection, security and run-time fields, so isEmptySlot judges only what a
    // user entered.
    Account bare = account;
    bare.SelectedMessage = 0;
    bare.Secure = 0;
    bare.TestPending = 0;
    bare.ErrorText.clear();
    bare.ErrorCount = 0;
    return !isEmptySlot(bare);
}

} // namespace postvane
