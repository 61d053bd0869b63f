// What the window reads from the mailout record: the failed addresses of a job,
// its CSV, the last outcome of each message in the list, and counts for people.
#include "data/message_view.h"
#include "mail/mailout_history.h"
#include "mail/mailout_identity.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using test::readFile;
using test::ScratchFolder;

// A job of four recipients of the account's first message to the account's
// list: two accepted, one failed, one still pending.
std::int64_t recordJob(const std::string& path, const Account& account) {
    std::optional<MailoutRecord> record = MailoutRecord::open(path);
    EXPECT_TRUE(record.has_value());
    // The identity ties the job to the account name, the subject, a key of the first message and a
    // hash of the account's destination list. addMailoutOutcomes later matches jobs on that list
    // hash.
    const MailoutIdentity identity{account.Name.str(), "Spring news",
                                   messageKey(account.Messages[0]), "content",
                                   listHash(destinationList(account.Addresses))};
    const std::int64_t job = record->beginJob(
        identity, {"a@x.org", "b@x.org", "c@x.org", "d@x.org"}, unixNow());
    std::unique_ptr<RecipientLedger> ledger = record->ledger(job);
    ledger->recordOutcome(1, {RecipientState::Accepted, "250 ok", "Q1", 0, 1});
    ledger->recordOutcome(2, {RecipientState::Failed, "550 no, thanks", "", 0, 1});
    ledger->recordOutcome(3, {RecipientState::Accepted, "250 ok", "Q3", 0, 1});
    // The outcomes are committed together, and the test requires the commit to succeed.
    EXPECT_TRUE(ledger->commit());
    return job;
}

// Commas go in every three digits from the right. outcomeText formats both counts this way, so
// 19998 accepted of 20000 reads "Sent 19,998 of 20,000".
TEST(MailoutHistoryTest, NumbersAreGroupedInThrees) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {19998, "19,998"}, {1234567, "1,234,567"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(groupedNumber(number), text);
    RecipientCounts counts;
    counts.total = 20000;
    counts.accepted = 19998;
    EXPECT_EQ(outcomeText(counts), "Sent 19,998 of 20,000");
}

// Every reader must cope with a path that has no database: it returns empty results or NoJob and
// creates neither the database file nor the CSV.
TEST(MailoutHistoryTest, AMissingRecordIsNoHistoryAndIsNotCreated) {
    ScratchFolder folder;
    const std::string path = folder.file("mailouts.db");
    EXPECT_TRUE(mailoutHistory(path).empty());
    EXPECT_TRUE(failedRecipients(path, 1).empty());
    EXPECT_EQ(exportMailoutCsv(path, 1, folder.file("out.csv")), CsvExport::NoJob);
    EXPECT_FALSE(test::fileExists(path));
    EXPECT_FALSE(test::fileExists(folder.file("out.csv")));
}

TEST(MailoutHistoryTest, FailedAddressesCsvAndTheMessagesLastOutcome) {
    ScratchFolder folder;
    const std::string path = folder.file("mailouts.db");
    Account account;
    account.Name = "Club";
    account.Addresses = "a@x.org,b@x.org,c@x.org,d@x.org";
    account.Messages.resize(2);
    account.Messages[0].Subject = "Spring news";
    account.Messages[1].Subject = "Never sent";
    const std::int64_t job = recordJob(path, account);

    const std::vector<RecipientRow> failed = failedRecipients(path, job);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].address, "b@x.org");
    EXPECT_EQ(failedRecipientsText(failed),
              "Failed recipients and the server's replies:\r\nb@x.org: 550 no, thanks");
    // An empty list gives an empty string, with no heading either.
    EXPECT_EQ(failedRecipientsText({}), "");
    const std::vector<JobSummary> history = mailoutHistory(path);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].counts.accepted, 2u);
    EXPECT_EQ(history[0].counts.remaining(), 1u);

    const std::string csv = folder.file("job.csv");
    ASSERT_EQ(exportMailoutCsv(path, job, csv), CsvExport::Written);
    // Every recipient appears in job order. Pending rows have an empty reply and queue id, a reply
    // containing a comma is quoted, and each line ends with CR LF.
    EXPECT_EQ(readFile(csv), "address,state,reply,queue id\r\n"
                             "a@x.org,accepted,250 ok,Q1\r\n"
                             "b@x.org,failed,\"550 no, thanks\",\r\n"
                             "c@x.org,accepted,250 ok,Q3\r\n"
                             "d@x.org,pending,,\r\n");
    // An unwritable destination gives WriteFailed. An unknown job id gives NoJob, even when the
    // file path is fine.
    EXPECT_EQ(exportMailoutCsv(path, job, folder.file("no/such/folder.csv")),
              CsvExport::WriteFailed);
    EXPECT_EQ(exportMailoutCsv(path, job + 1, csv), CsvExport::NoJob);

    // view[1] is the message that was never sent, so it gets no outcome text.
    std::vector<MessageViewEntry> view = buildMessageView(account.Messages, {});
    addMailoutOutcomes(view, account, path);
    // Two accepted out of the job's four recipients gives "Sent 2 of 4", and the numeric fields
    // carry the same counts.
    EXPECT_EQ(view[0].lastMailout, "Sent 2 of 4");
    EXPECT_EQ(view[0].mailoutSent, 2u);
    EXPECT_EQ(view[0].mailoutTotal, 4u);
    EXPECT_EQ(view[1].lastMailout, "");

    // A newer run to the failed one only does not hide the mailout to the list;
    // once the list changes, the newest run of the message shows.
    {
        std::optional<MailoutRecord> record = MailoutRecord::open(path);
        // This job has a different list hash and only one recipient, with no outcome recorded.
        const std::int64_t retry = record->beginJob(
            {"Club", "Spring news", messageKey(account.Messages[0]), "content", "retry"},
            {"b@x.org"}, unixNow());
        ASSERT_NE(retry, 0);
    }
    view = buildMessageView(account.Messages, {});
    addMailoutOutcomes(view, account, path);
    // The shown outcome still comes from the job whose list hash matches the account's current
    // list, not from the newer job.
    EXPECT_EQ(view[0].lastMailout, "Sent 2 of 4");
    // Changing the addresses changes the list hash, so no job matches. The newest run of the
    // message then shows: the one-recipient job with nothing sent, "Sent 0 of 1".
    account.Addresses = "a@x.org";
    view = buildMessageView(account.Messages, {});
    addMailoutOutcomes(view, account, path);
    EXPECT_EQ(view[0].lastMailout, "Sent 0 of 1");
}

} // namespace
} // namespace postvane
