// The account records: field widths, the empty slot, messages, clearing, the
// account table and the address validity rule.
#include "data/account.h"
#include "data/account_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

TEST(AccountFields, OverlongTextsAreCutToWidthMinusOne) {
    Account account;
    account.Name = std::string(500, 'n');
    account.UserName = std::string(64, 'u');
    account.Password = std::string(63, 'p');
    EXPECT_EQ(account.Name.length(), 127u);
    EXPECT_EQ(account.UserName.length(), 63u);
    EXPECT_EQ(account.Password.view(), std::string(63, 'p'));
    EXPECT_EQ(account.Name.bytes().back(), '\0');
    MailMessage message;
    message.ContentType = "text/plain; a very long content type value";
    EXPECT_EQ(message.ContentType.view(), "text/plain; a very long content");
}

TEST(AccountFields, ShorterValueLeavesNoTrailingBytes) {
    FixedText<16> field("fifteen letters");
    field = "abc";
    EXPECT_EQ(field.view(), "abc");
    for (std::size_t i = 3; i < field.bytes().size(); ++i)
        EXPECT_EQ(field.bytes()[i], '\0') << i;
}

TEST(AttachmentList, CountsPaths) {
    EXPECT_EQ(attachmentCount(""), 0u);
    EXPECT_EQ(attachmentCount("/home/ann/a.pdf"), 1u);
    EXPECT_EQ(attachmentCount("/home/ann/a.pdf|/home/ann/b c.png"), 2u);
}

Account filledAccount() {
    Account account;
    account.Name = "Club";
    account.Server = "smtp.example.org:587";
    account.Auth = 2;
    account.Reserved[10] = 1;
    account.SelectedMessage = -1;
    account.Addresses = "a@x.org,b@y.org";
    account.ErrorText = "error";
    account.ErrorCount = 1;
    MailMessage message;
    message.Subject = "Hello";
    message.Body = "Body";
    message.Attachments = "/tmp/a";
    addMessage(account, message);
    account.Headers.push_back({"X-Club", "yes"});
    return account;
}

TEST(AccountSlot, OnlyAnAllZeroRecordIsEmpty) {
    EXPECT_TRUE(isEmptySlot(Account{}));
    EXPECT_FALSE(isEmptySlot(filledAccount()));
    Account one;
    one.SelectedMessage = -1; // "nothing selected" is not zero
    EXPECT_FALSE(isEmptySlot(one));
    Account reserved;
    reserved.Reserved[189] = 7;
    EXPECT_FALSE(isEmptySlot(reserved));
    Account headersOnly;
    headersOnly.Headers.push_back({});
    EXPECT_FALSE(isEmptySlot(headersOnly));
    Account storedJunk; // bytes after the NUL of a field loaded from a file
    char stored[128] = {'\0', 'x'};
    storedJunk.FromName.setBytes(stored);
    EXPECT_FALSE(isEmptySlot(storedJunk));
}

TEST(AccountSlot, ClearAccountLeavesAnEmptySlotEitherWay) {
    for (FreeMessages freeMessages : {FreeMessages::Yes, FreeMessages::No}) {
        Account account = filledAccount();
        clearAccount(account, freeMessages);
        EXPECT_TRUE(isEmptySlot(account));
    }
}

TEST(AccountMessages, AddAppendsAndRemoveKeepsOrder) {
    Account account;
    for (const char* subject : {"one", "two", "three"}) {
        MailMessage message;
        message.Subject = subject;
        addMessage(account, message);
    }
    ASSERT_EQ(account.Messages.size(), 3u);
    EXPECT_EQ(account.Messages.back().Subject.view(), "three");
    EXPECT_TRUE(removeMessage(account, 1));
    ASSERT_EQ(account.Messages.size(), 2u);
    EXPECT_EQ(account.Messages[0].Subject.view(), "one");
    EXPECT_EQ(account.Messages[1].Subject.view(), "three");
}

TEST(AccountMessages, RemovingAMissingIndexChangesNothing) {
    Account account = filledAccount();
    EXPECT_FALSE(removeMessage(account, 1));
    EXPECT_EQ(account.Messages.size(), 1u);
    Account empty;
    EXPECT_FALSE(removeMessage(empty, 0));
}

TEST(AccountMessages, RemovingTheOnlyMessageLeavesNone) {
    Account account = filledAccount();
    EXPECT_TRUE(removeMessage(account, 0));
    EXPECT_TRUE(account.Messages.empty());
    EXPECT_EQ(account.Messages.capacity(), 0u); // the null block
}

TEST(AccountTable, StartsWithEntryZeroAndResetKeepsOnlyIt) {
    ASSERT_GE(AccountTable.size(), 1u);
    EXPECT_TRUE(isEmptySlot(AccountTable[0]));
    AccountTable.push_back(filledAccount());
    AccountTable[0].Name = "draft";
    resetAccountTable();
    ASSERT_EQ(AccountTable.size(), 1u);
    EXPECT_TRUE(isEmptySlot(AccountTable[0]));
}

TEST(AccountTable, CurrentAccountIsClampedToTheTable) {
    resetAccountTable();
    AccountTable.push_back(filledAccount());
    AccountTable.push_back(filledAccount());
    struct Case {
        int stored;
        int clamped;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{1, 1}, Case{3, 2}, Case{99, 2}, Case{-1, 0},
                         Case{-2147483647 - 1, 0}}) {
        CurrentAccount = c.stored;
        clampCurrentAccount();
        EXPECT_EQ(CurrentAccount, c.clamped) << c.stored;
    }
    resetAccountTable();
    CurrentAccount = 0;
}

TEST(EmailAddress, FiveTestsDecide) {
    struct Case {
        const char* address;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"ann@example.org", true},
        {"ann@example.o", false},     // last part of one character
        {"ann.smith@example", true},  // the dot before the "@" counts; "smith@example" >= 2
        {"a.b@c", true},              // after the last dot comes "b@c"
        {"ann.@x", true},             // after the last dot comes "@x"
        {"@example.org", false},      // nothing before the "@"
        {"ann@", false},              // nothing after the "@"
        {"ann@@example.org", false},  // two "@"
        {"ann@x@example.org", false}, // two "@"
        {"annexample.org", false},    // no "@"
        {"ann@example", false},       // no "."
        {"a nn@exa mple.org", true},  // spaces are not tested
        {"ann@.org", true},           // position of the dot is not tested
        {"", false},
        {"ann@example.", false}, // nothing after the last dot
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST(AccountTable, AskingForTheCurrentAccountChangesNothing) {
    resetAccountTable();
    AccountTable.emplace_back();
    for (const int index : {-1, 2, 7}) {
        CurrentAccount = index;
        EXPECT_EQ(currentAccount(), nullptr) << index;
        EXPECT_EQ(CurrentAccount, index);
        EXPECT_EQ(AccountTable.size(), 2u);
    }
    CurrentAccount = 1;
    EXPECT_EQ(currentAccount(), &AccountTable[1]);
    AccountTable.clear();
    CurrentAccount = 0;
    EXPECT_EQ(currentAccount(), nullptr);
    EXPECT_TRUE(AccountTable.empty()) << "asking never appends an entry";
    resetAccountTable();
}

} // namespace
} // namespace postvane
