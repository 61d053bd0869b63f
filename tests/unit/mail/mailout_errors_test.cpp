/*
 * Tests MailoutErrors, which collects the error texts of a mailout. `record` either adds a text to
 * the list or starts the list over with it. An empty text is neither listed nor logged. `handTo`
 * writes the list onto an Account: a program-text heading, a blank line, then the entries joined
 * by CR LF. It also sets ErrorCount to the number of recorded entries, not the number of lines.
 */
#include "mail/mailout_errors.h"

#include "data/account.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// Entries are joined by CR LF. Replace drops both earlier entries, so the count falls from 2 back
// to 1.
TEST(MailoutErrors, AppendAddsAndReplaceStartsTheListAgain) {
    MailoutErrors errors;
    errors.record("", ErrorMode::Append);
    EXPECT_TRUE(errors.isEmpty()) << "an empty text records nothing";
    errors.record("first", ErrorMode::Append);
    errors.record("second", ErrorMode::Append);
    EXPECT_EQ(errors.text(), "first\r\nsecond");
    EXPECT_EQ(errors.entryCount(), 2u);
    errors.record("connection lost", ErrorMode::Replace);
    EXPECT_EQ(errors.text(), "connection lost");
    EXPECT_EQ(errors.entryCount(), 1u);
}

TEST(MailoutErrors, HandingOverAddsTheHeadingAndCountsErrorsNotLines) {
    MailoutErrors errors;
    // This one entry holds two server reply lines but still counts once, so ErrorCount ends at 2,
    // not 3.
    errors.record("RCPT TO error: 550-first line\r\n550 second line.", ErrorMode::Append);
    errors.record("Invalid recipient email address 'x'.", ErrorMode::Append);
    Account account;
    errors.handTo(account);
    EXPECT_EQ(account.ErrorCount, 2);
    EXPECT_EQ(account.ErrorText, ProgramText("ERR_SENDLIST1") +
                                     "\r\n\r\nRCPT TO error: 550-first line\r\n550 second "
                                     "line.\r\nInvalid recipient email address 'x'.");
}

TEST(MailoutErrors, OuterLineBreaksAreStrippedAndAnEmptyListLeavesNoText) {
    MailoutErrors errors;
    Account account;
    // The stale count of 7 shows that handing over an empty list resets ErrorCount to 0 rather
    // than leaving the old value.
    account.ErrorCount = 7;
    errors.handTo(account);
    EXPECT_EQ(account.ErrorCount, 0);
    EXPECT_TRUE(account.ErrorText.empty());

    // Leading and trailing CR LF pairs are trimmed from the whole text, so only "reply" follows
    // the heading's blank line.
    errors.record("\r\n\r\nreply\r\n", ErrorMode::Replace);
    errors.handTo(account);
    EXPECT_EQ(account.ErrorText, ProgramText("ERR_SENDLIST1") + "\r\n\r\nreply");
}

TEST(MailoutErrors, EveryRecordedErrorIsLogged) {
    test::ScratchFolder folder;
    ASSERT_TRUE(SetLogFile(folder.file("errors.log")));
    MailoutErrors errors;
    errors.record("one", ErrorMode::Append);
    // The empty text writes no log line, which is why the log holds two lines for three calls.
    errors.record("", ErrorMode::Append);
    errors.record("two", ErrorMode::Replace);
    resetLogFile();
    EXPECT_EQ(test::logTexts(folder.file("errors.log")), (std::vector<std::string>{"one", "two"}));
}

} // namespace
} // namespace postvane
