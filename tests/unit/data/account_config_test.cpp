// Writing the configuration page back into the account table: a new account out
// of entry 0, names for unnamed accounts, lists that move with the account, the
// fields the page does not show kept.
#include "data/account_config.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

Account named(const char* name) {
    Account account;
    account.Name = name;
    account.Server = "smtp.example.org";
    return account;
}

// Entry 0 is a default Account that serves as the new-account entry, and named accounts start at
// index 1. So tableOf({"One", "Two"}) has three entries, with "Two" at index 2.
std::vector<Account> tableOf(std::initializer_list<const char*> names) {
    std::vector<Account> table(1);
    for (const char* name : names)
        table.push_back(named(name));
    return table;
}

TEST(AccountConfig, PageValuesRoundTripThroughTheRecord) {
    Account account = named("Club");
    account.UserName = "ann";
    account.Password = "secret";
    account.FromAddr = "ann@example.org";
    account.FromName = "Ann";
    account.Auth = 4;
    std::vector<Account> table{Account{}, account};
    int current = 1;
    const AccountPageValues page = pageValuesOf(account);
    // A stored Auth of 4 shows on the page as choice 5 and is written back as 4, so the page
    // numbering here is one above the record's.
    EXPECT_EQ(page.authChoice, 5);
    const WriteBackOutcome outcome = writeBackAccount(page, table, current, "Unnamed Account");
    EXPECT_FALSE(outcome.created);
    EXPECT_FALSE(outcome.nameChanged);
    EXPECT_EQ(pageValuesOf(table[1]).name, "Club");
    EXPECT_EQ(table[1].Auth, 4);
    EXPECT_EQ(table[1].Password.str(), "secret");
    EXPECT_EQ(current, 1);
}

// A server alone stays on entry 0: the table keeps three entries and current stays 0, yet the
// entry now counts as user input.
TEST(AccountConfig, AServerAloneOnEntryZeroCreatesNothing) {
    std::vector<Account> table = tableOf({"One", "Two"});
    int current = 0;
    AccountPageValues page;
    page.server = "smtp.example.net";
    const WriteBackOutcome outcome = writeBackAccount(page, table, current, "Unnamed Account");
    EXPECT_FALSE(outcome.created);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(table[0].Server.str(), "smtp.example.net");
    EXPECT_TRUE(holdsUserInput(table[0]));
}

TEST(AccountConfig, ANameOnEntryZeroMakesANewLastAccount) {
    std::vector<Account> table = tableOf({"One", "Two"});
    table[0].Addresses = "ann@example.org,bob@example.net";
    table[0].Headers = {{"X-Campaign", "spring"}};
    int current = 0;
    AccountPageValues page;
    page.name = "Three";
    page.server = "smtp.example.net";
    const WriteBackOutcome outcome = writeBackAccount(page, table, current, "Unnamed Account");
    // A name on entry 0 appends the account at the end (index 3 here) and moves current to it. The
    // addresses and headers entered on entry 0 go with it, leaving entry 0 empty again.
    EXPECT_TRUE(outcome.created);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(table[3].Name.str(), "Three");
    EXPECT_EQ(table[3].Addresses, "ann@example.org,bob@example.net");
    ASSERT_EQ(table[3].Headers.size(), 1u);
    // The new account has no messages, so it has no selection (-1).
    EXPECT_EQ(table[3].SelectedMessage, -1);
    EXPECT_TRUE(isEmptySlot(table[0]));
    EXPECT_FALSE(holdsUserInput(table[0]));
}

TEST(AccountConfig, AnAccountLeftWithoutANameIsNamedByItsIndex) {
    std::vector<Account> table = tableOf({"One", "Two", "Three"});
    int current = 3;
    AccountPageValues page = pageValuesOf(table[3]);
    page.name.clear();
    const WriteBackOutcome outcome = writeBackAccount(page, table, current, "Unnamed Account");
    // The name is built from the given default, " #" and the account's index, which is 3 here.
    EXPECT_EQ(outcome.assignedName, "Unnamed Account #3");
    EXPECT_TRUE(outcome.nameChanged);
    EXPECT_EQ(table[3].Name.str(), "Unnamed Account #3");
    EXPECT_EQ(table.size(), 4u);
}

TEST(AccountConfig, ListsMoveAndTheHiddenFieldsStay) {
    std::vector<Account> table = tableOf({"One"});
    Account& account = table[1];
    account.Addresses = "ann@example.org";
    account.Messages.resize(2);
    account.Messages[1].Subject = "Second";
    account.SelectedMessage = 1;
    account.Headers = {{"X-Campaign", "spring"}};
    account.Mailing.UnsubscribeUrl = "https://example.org/leave";
    account.Mailing.DkimKeyPath = "/keys/news.pem";
    account.TestAddress = "me@example.org";
    account.Reserved[3] = 9; // the account's id lives here
    account.Secure = 2;
    account.TestPending = 1;
    account.ErrorText = "an error";
    account.ErrorCount = 1;
    int current = 1;
    writeBackAccount(pageValuesOf(account), table, current, "Unnamed Account");
    const Account& stored = table[1];
    EXPECT_EQ(stored.Addresses, "ann@example.org");
    ASSERT_EQ(stored.Messages.size(), 2u);
    EXPECT_EQ(stored.Messages[1].Subject.str(), "Second");
    EXPECT_EQ(stored.SelectedMessage, 1);
    ASSERT_EQ(stored.Headers.size(), 1u);
    EXPECT_EQ(stored.Mailing.UnsubscribeUrl, "https://example.org/leave");
    EXPECT_EQ(stored.Mailing.DkimKeyPath, "/keys/news.pem");
    EXPECT_EQ(stored.TestAddress.str(), "me@example.org");
    EXPECT_EQ(stored.Reserved[3], 9);
    // The write-back clears TestPending and the error fields, while the other fields the page does
    // not show are kept.
    EXPECT_EQ(stored.Secure, 2);
    EXPECT_EQ(stored.TestPending, 0);
    EXPECT_TRUE(stored.ErrorText.empty());
    EXPECT_EQ(stored.ErrorCount, 0);
}

// Because the account has no messages, the stale selection of 3 becomes -1.
TEST(AccountConfig, AccountWithoutMessagesHasNoSelection) {
    std::vector<Account> table = tableOf({"One"});
    table[1].SelectedMessage = 3;
    int current = 1;
    writeBackAccount(pageValuesOf(table[1]), table, current, "Unnamed Account");
    EXPECT_EQ(table[1].SelectedMessage, -1);
}

// An entry whose only settings are the -1 selection and TestPending holds no input. Each case then
// sets one field on a fresh copy, and that single change must count as input.
TEST(AccountConfig, EntryZeroWithOnlyASelectionHoldsNoInput) {
    Account entry;
    entry.SelectedMessage = -1;
    entry.TestPending = 1;
    EXPECT_FALSE(holdsUserInput(entry));
    const struct {
        const char* what;
        void (*change)(Account&);
    } cases[] = {
        {"name", [](Account& a) { a.Name = "x"; }},
        {"password", [](Account& a) { a.Password = "x"; }},
        {"auth", [](Account& a) { a.Auth = 1; }},
        {"addresses", [](Account& a) { a.Addresses = "a@b.cd"; }},
        {"messages", [](Account& a) { a.Messages.resize(1); }},
        {"headers", [](Account& a) { a.Headers.push_back({"X-A", "b"}); }},
        {"test address", [](Account& a) { a.TestAddress = "a@b.cd"; }},
    };
    for (const auto& test : cases) {
        Account changed = entry;
        test.change(changed);
        EXPECT_TRUE(holdsUserInput(changed)) << test.what;
    }
}

// Index 5 lies outside the two-entry table, so nothing is created and entry 1 keeps its name.
TEST(AccountConfig, AnIndexOutsideTheTableChangesNothing) {
    std::vector<Account> table = tableOf({"One"});
    int current = 5;
    AccountPageValues page;
    page.name = "Lost";
    const WriteBackOutcome outcome = writeBackAccount(page, table, current, "Unnamed Account");
    EXPECT_FALSE(outcome.created);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].Name.str(), "One");
}

} // namespace
// The security item: what the page shows for a stored byte, and what a choice
// writes back. Unknown stored bytes survive while they show unchanged.
TEST(AccountConfig, SecurityChoiceShownAndStored) {
    struct Case {
        const char* name;  // "" = the new-account entry holding nothing
        std::uint8_t stored;
        int shown;         // 1 none, 2 STARTTLS, 3 TLS
        int chosen;
        std::uint8_t written;
    };
    // Stored values 0 to 2 show as choices 1 to 3. An unknown 7 shows as 1 and is written back as
    // 7 if left at 1, but as 1 if changed to choice 2. An empty entry 0 shows choice 2 by default.
    const Case cases[] = {
        {"Club", 0, 1, 1, 0},  {"Club", 1, 2, 2, 1}, {"Club", 2, 3, 3, 2},
        {"Club", 0, 1, 3, 2},  {"Club", 2, 3, 1, 0}, {"Club", 7, 1, 1, 7},
        {"Club", 7, 1, 2, 1},  {"", 0, 2, 2, 1},     {"", 0, 2, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " stored " + std::to_string(test.stored) +
                     " chosen " + std::to_string(test.chosen));
        std::vector<Account> table = tableOf({"Other"});
        // An empty name picks entry 0, and any other name picks entry 1.
        const int index = test.name[0] == '\0' ? 0 : 1;
        table[std::size_t(index)].Name = test.name;
        table[std::size_t(index)].Secure = test.stored;
        AccountPageValues page = pageValuesOf(table[std::size_t(index)]);
        EXPECT_EQ(page.securityChoice, test.shown);
        page.securityChoice = test.chosen;
        page.name = "Club"; // entry 0 given a name becomes a new account
        int current = index;
        writeBackAccount(page, table, current, "Unnamed Account");
        EXPECT_EQ(table[std::size_t(current)].Secure, test.written);
    }
}

// Secure alone does not count as user input, but adding a user name does.
TEST(AccountConfig, SecurityAloneIsNoUserInput) {
    Account account;
    account.Secure = 1;
    EXPECT_FALSE(holdsUserInput(account));
    account.UserName = "ann";
    EXPECT_TRUE(holdsUserInput(account));
}

} // namespace postvane
