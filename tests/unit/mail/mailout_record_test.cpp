// The durable mailout record and what the job does with it: resume after a crash
// at every step of a transaction, temporary refusals tried again, a lost
// connection taken up again, and the honest count at the end.
#include "mail/mailout_record.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "mail/log_file.h"
#include "mail/mailout_job.h"
#include "mail/mailout_options.h"
#include "mailout_fake_server.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

namespace postvane {
namespace {

using test::FakeSmtpServer;
using KillStep = FakeSmtpServer::Behaviour::KillStep;

// Only the last field varies between identities here, so a different list gives an identity that
// matches no earlier job.
MailoutIdentity identity(std::string list = "list") {
    return {"Newsletter", "Spring news", "key", "content", std::move(list)};
}

TEST(MailoutRecordTest, IsCreatedPrivateInWalModeAndKeepsAddressesVerbatim) {
    test::ScratchFolder folder;
    const std::string path = folder.file("mailouts.db");
    // Opening creates the database file; its permission bits must be 0600, readable and writable
    // by the owner only.
    std::optional<MailoutRecord> record = MailoutRecord::open(path);
    ASSERT_TRUE(record);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Text that would change an SQL statement built by hand is only data here.
    const std::vector<std::string_view> addresses = {"a@x.org", "o'brien@x.org", "b@x.org'); DROP TABLE mailout_jobs;--"};
    const std::int64_t job = record->beginJob(identity(), addresses, 1000);
    ASSERT_NE(job, 0);
    const std::vector<RecipientRow> rows = record->recipients(job);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].address, "o'brien@x.org");
    EXPECT_EQ(rows[2].address, addresses[2]);
    EXPECT_EQ(record->counts(job).pending, 3u);
    EXPECT_TRUE(test::fileExists(path + "-wal")) << "WAL mode keeps a write-ahead log";
}

// The two layers of storage: a commit with no new in-doubt mark since the last one writes the
// batch to the database, while marks and outcomes after it live only in a journal file beside the
// database until that happens or the record is reopened.
TEST(MailoutRecordTest, ABatchReachesTheDatabaseAndWhatFollowsSurvivesAKillInTheJournal) {
    test::ScratchFolder folder;
    const std::string path = folder.file("mailouts.db");
    std::int64_t job = 0;
    {
        std::optional<MailoutRecord> record = MailoutRecord::open(path);
        ASSERT_TRUE(record);
        job = record->beginJob(identity(), {"a@x.org", "b@x.org", "c@x.org", "d@x.org"}, 1000);
        std::unique_ptr<RecipientLedger> ledger = record->ledger(job);
        ASSERT_TRUE(ledger);
        // Ledger recipient numbers are 1-based, so recipient 1 is rows[0]; marking in doubt and
        // committing before the reply is read means a crash before the outcome leaves the
        // recipient in doubt.
        ledger->markInDoubt(1);
        ASSERT_TRUE(ledger->commit());
        ledger->recordOutcome(1, {RecipientState::Accepted, "250 Ok: queued as AB12", "AB12", 0, 0});
        ASSERT_TRUE(ledger->commit()) << "no new mark: the batch goes to the database";
        ledger->markInDoubt(2);
        ASSERT_TRUE(ledger->commit());
        ledger->recordOutcome(2, {RecipientState::Accepted, "250 ok", "", 0, 0});
        ledger->markInDoubt(3);
        ASSERT_TRUE(ledger->commit());
        // Only recipient 1's outcome has reached the database; recipient 2's outcome and recipient
        // 3's mark sit in the journal named after the job id.
        EXPECT_EQ(record->counts(job).accepted, 1u) << "marks and outcomes wait for their batch";
        EXPECT_TRUE(test::fileExists(path + "-doubt-" + std::to_string(job)));
        // The process dies before the reply of recipient 3 is read.
    }
    // Reopening after the scope ends acts as the restart after a crash: the journal's contents are
    // taken into the database and its file is removed.
    std::optional<MailoutRecord> record = MailoutRecord::open(path);
    ASSERT_TRUE(record);
    const std::vector<RecipientRow> rows = record->recipients(job);
    EXPECT_EQ(rows[0].outcome.state, RecipientState::Accepted);
    EXPECT_EQ(rows[0].outcome.queueId, "AB12");
    EXPECT_EQ(rows[1].outcome.state, RecipientState::Accepted) << "its outcome was in the journal";
    EXPECT_EQ(rows[2].outcome.state, RecipientState::InDoubt) << "no reply: in doubt, never accepted";
    EXPECT_EQ(rows[3].outcome.state, RecipientState::Pending);
    EXPECT_FALSE(test::fileExists(path + "-doubt-" + std::to_string(job))) << "taken over";
    const std::optional<JobSummary> found = record->findInterrupted(identity());
    ASSERT_TRUE(found);
    // Two remain, recipient 3 in doubt and recipient 4 pending, so remaining() counts both states.
    EXPECT_EQ(found->counts.remaining(), 2u);
    EXPECT_FALSE(record->findInterrupted(identity("other list")));
}

TEST(MailoutRecordTest, AJobRunsInOneProcessAtATimeAndARunningJournalIsNotTakenOver) {
    test::ScratchFolder folder;
    const std::string path = folder.file("mailouts.db");
    std::optional<MailoutRecord> first = MailoutRecord::open(path);
    ASSERT_TRUE(first);
    const std::int64_t job = first->beginJob(identity(), {"a@x.org", "b@x.org"}, 1000);
    std::unique_ptr<RecipientLedger> running = first->ledger(job);
    ASSERT_TRUE(running);
    running->markInDoubt(1);
    ASSERT_TRUE(running->commit());

    // Another program opening the record meanwhile (the lock is per open file, so a
    // second opening in this process stands for it).
    std::optional<MailoutRecord> second = MailoutRecord::open(path);
    ASSERT_TRUE(second);
    bool busy = false;
    // The second opening finds the job held by the first, gives no ledger and reports busy through
    // the out-parameter instead of taking over the live journal.
    EXPECT_FALSE(second->ledger(job, &busy));
    EXPECT_TRUE(busy);
    // The mark held in the running ledger's journal is not reflected here; both recipients still
    // show as pending.
    EXPECT_EQ(second->counts(job).pending, 2u) << "the running job's journal stays its own";

    running.reset(); // dies with the mark only in its journal
    std::optional<MailoutRecord> third = MailoutRecord::open(path);
    ASSERT_TRUE(third);
    // The next opening takes the orphaned journal over, so the mark now shows as one recipient in
    // doubt and a ledger can be had again.
    EXPECT_EQ(third->counts(job).inDoubt, 1u);
    EXPECT_TRUE(third->ledger(job));
}

TEST(MailoutRecordTest, ACompletedJobIsNotResumedAndOldJobsAreRemoved) {
    test::ScratchFolder folder;
    std::optional<MailoutRecord> record = MailoutRecord::open(folder.file("mailouts.db"));
    ASSERT_TRUE(record);
    const std::int64_t old = record->beginJob(identity(), {"a@x.org"}, 1000);
    std::unique_ptr<RecipientLedger> ledger = record->ledger(old);
    // No markInDoubt comes before this outcome and the commit still records it; with its only
    // recipient failed, the job counts as finished and is not offered for resume.
    ledger->recordOutcome(1, {RecipientState::Failed, "550 no", "", 0, 0});
    ASSERT_TRUE(ledger->commit());
    EXPECT_FALSE(record->findInterrupted(identity()));
    const std::int64_t recent = record->beginJob(identity("second"), {"b@x.org"}, 5000);
    // The job started at 1000 falls before 2000 and is removed; the one started at 5000 stays, so
    // exactly one is removed.
    EXPECT_EQ(record->removeJobsStartedBefore(2000), 1u);
    const std::vector<JobSummary> jobs = record->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].id, recent);
    // Removing a job removes its recipient rows as well.
    EXPECT_TRUE(record->recipients(old).empty());
}

// An id follows "queued as", in either letter case, or "id=", and ends at the next space; a reply
// with neither marker gives an empty id.
TEST(MailoutRecordTest, QueueIdsAreTakenFromTheUsualReplyForms) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"250 2.0.0 Ok: queued as 4F2A1B2C3D", "4F2A1B2C3D"},
        {"250 OK id=1rA2bC-0001xY-3Z", "1rA2bC-0001xY-3Z"},
        {"250 Queued as ABC (mail accepted)", "ABC"},
        {"250 OK: message queued", ""},
    };
    for (const auto& [reply, id] : cases)
        EXPECT_EQ(queueIdOfReply(reply), id) << reply;
}

TEST(MailoutRecordTest, CsvQuotesWhatNeedsItAndNeverHandsAFormulaToASpreadsheet) {
    const std::vector<RecipientRow> rows = {
        {1, "a@x.org", {RecipientState::Accepted, "250 Ok: queued as AB12", "AB12", 0, 0}},
        {2, "b@x.org", {RecipientState::Failed, "550 5.1.1 \"b\" unknown, sorry\r\nbye", "", 0, 0}},
        {3, "c@x.org", {RecipientState::Deferred, "=HYPERLINK(\"http://x\")", "", 0, 1}},
        {4, "d@x.org", {RecipientState::InDoubt, "", "", 0, 0}},
    };
    // Fields holding a quote, comma or CRLF are wrapped in quotes with inner quotes doubled; a
    // reply starting with '=' gets a leading apostrophe so a spreadsheet shows it as text; an
    // empty reply or queue id leaves an empty field.
    EXPECT_EQ(recipientsCsv(rows),
              "address,state,reply,queue id\r\n"
              "a@x.org,accepted,250 Ok: queued as AB12,AB12\r\n"
              "b@x.org,failed,\"550 5.1.1 \"\"b\"\" unknown, sorry\r\nbye\",\r\n"
              "c@x.org,deferred,\"'=HYPERLINK(\"\"http://x\"\")\",\r\n"
              "d@x.org,in doubt,,\r\n");
}

// --- the job with its record -------------------------------------------------

class MailoutResumeTest : public ::testing::Test {
protected:
    // Account 1 of a two-entry table is made current because every run here is for account 1; the
    // log and the record live in the scratch folder.
    void SetUp() override {
        AccountTable.assign(2, Account{});
        CurrentAccount = 1;
        ASSERT_TRUE(SetLogFile(m_folder.file("mailout.log")));
        m_options.computerName = "client.test";
        m_options.recordPath = m_folder.file("mailouts.db");
    }
    // Leaves one empty account, current account 0 and the log reset, so the next test starts from
    // the same global state.
    void TearDown() override {
        resetLogFile();
        AccountTable.assign(1, Account{});
        CurrentAccount = 0;
    }

    // Points account 1 at the fake server with the given comma-separated addresses.
    void prepare(const FakeSmtpServer& server, const std::string& addresses) {
        AccountTable[1] = test::readyAccount(server.serverText(), addresses);
    }
    // The worker runs on this thread and fills the result through the pointer before it returns.
    MailoutResult run(MailoutObserver& observer) {
        MailoutResult result;
        setBusy();
        MailoutWorker(1, observer, m_options, &result);
        return result;
    }
    MailoutResult run() {
        NoWindowObserver observer;
        return run(observer);
    }
    // Runs the job in a child process that the server kills at its kill point.
    void runAndCrash(FakeSmtpServer::Behaviour& behaviour, std::atomic<pid_t>& child) {
        // Forking lets the server's kill land on a real process, so the record is left exactly as
        // a crash would leave it.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            NoWindowObserver observer;
            // The child passes no result and ends with _exit, so it never returns into the test
            // runner or runs exit handlers.
            MailoutWorker(1, observer, m_options);
            ::_exit(0);
        }
        // Storing the pid releases the server's kill callback, which waits for it.
        child = pid;
        int status = 0;
        // Waits until the child has ended, killed or finished, before the record is read.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        (void)behaviour;
    }

    // Counts, per address, each delivery the server recorded across every connection, so losses
    // show as zero and duplicates as two.
    static std::map<std::string, int> deliveries(const FakeSmtpServer& server) {
        std::map<std::string, int> count;
        for (const FakeSmtpServer::Connection& connection : server.connections())
            for (const std::string& recipient : connection.deliveredTo)
                ++count[recipient];
        return count;
    }

    test::ScratchFolder m_folder;
    MailoutOptions m_options;
};

// The same six addresses, as a vector for checks and as the comma-separated list the account is
// given.
const std::vector<std::string> kSix = {"a1@x.org", "a2@x.org", "a3@x.org",
                                       "a4@x.org", "a5@x.org", "a6@x.org"};
const std::string kSixList = "a1@x.org,a2@x.org,a3@x.org,a4@x.org,a5@x.org,a6@x.org";

// A kill point: the SMTP step, the message it applies to (1 for the first, as the case names
// show), and the messages-per-connection option.
struct KillCase {
    const char* name;
    KillStep step;
    int message;
    std::uint32_t perConnection;
};

class MailoutKillTest : public MailoutResumeTest, public ::testing::WithParamInterface<KillCase> {};

// Every address gets the message at least once; at most one gets it twice, and it
// is the one the record held in doubt after the crash.
TEST_P(MailoutKillTest, ResumesWithoutLosingAnyoneAndAtMostOneDuplicate) {
    // The child is forked while the fake server's thread runs; under AddressSanitizer
    // it can wait for ever on an allocator lock that thread held at the fork. Until
    // the child is started with exec, these cases run only when asked for; the
    // real program is killed at random points by integration_mailout_resume.
    if (std::getenv("POSTVANE_FORK_TESTS") == nullptr)
        GTEST_SKIP() << "set POSTVANE_FORK_TESTS=1 to run the forked kill cases";
    const KillCase& kill = GetParam();
    std::atomic<pid_t> child{0};
    FakeSmtpServer::Behaviour behaviour;
    behaviour.killStep = kill.step;
    behaviour.killMessage = kill.message;
    // The server thread can reach the kill point before fork returns in the parent, so it polls
    // every millisecond until the pid is stored.
    behaviour.onKill = [&child] {
        while (child.load() == 0)
            ::usleep(1000);
        ::kill(child.load(), SIGKILL);
    };
    FakeSmtpServer server(behaviour);
    prepare(server, kSixList);
    m_options.messagesPerConnection = kill.perConnection;
    runAndCrash(behaviour, child);

    std::vector<std::string> inDoubt;
    {
        std::optional<MailoutRecord> record = MailoutRecord::open(m_options.recordPath);
        ASSERT_TRUE(record);
        const std::vector<JobSummary> jobs = record->jobs();
        ASSERT_EQ(jobs.size(), 1u);
        // Every recipient is either accepted or still to be sent; none failed and none was lost in
        // the crash.
        EXPECT_EQ(jobs[0].counts.accepted + jobs[0].counts.remaining(), kSix.size());
        for (const RecipientRow& row : record->recipients(jobs[0].id))
            if (row.outcome.state == RecipientState::InDoubt)
                inDoubt.push_back(row.address);
    }
    // The crash leaves no more than one recipient in doubt.
    EXPECT_LE(inDoubt.size(), 1u);

    // The second run, in this process, resumes the interrupted job and must end with all six
    // accepted.
    const MailoutResult result = run();
    EXPECT_EQ(result.counts.accepted, kSix.size());
    EXPECT_TRUE(result.counts.complete());
    const std::map<std::string, int> count = deliveries(server);
    int twice = 0;
    for (const std::string& address : kSix) {
        // An address the server never saw has no map entry and counts as zero.
        const int times = count.count(address) ? count.at(address) : 0;
        EXPECT_GE(times, 1) << address;
        EXPECT_LE(times, 2) << address;
        if (times == 2) {
            ++twice;
            // A second copy is allowed only for the single recipient the record held in doubt.
            EXPECT_EQ(inDoubt, std::vector<std::string>{address}) << "the duplicate was in doubt";
        }
    }
    EXPECT_LE(twice, 1);
    EXPECT_TRUE(test::contains(test::logTexts(m_options.recordPath.substr(0, 0) +
                                              m_folder.file("mailout.log")),
                               "6 of 6 sent, 0 failed, 0 deferred."));
}

// Message 1 with BeforeMail dies before anything is sent; with two messages per connection,
// message 4 is the second on the second connection.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, MailoutKillTest,
    ::testing::Values(KillCase{"BeforeMailOfTheFirst", KillStep::BeforeMail, 1, 0},
                      KillCase{"BeforeMail", KillStep::BeforeMail, 3, 0},
                      KillCase{"AfterRcpt", KillStep::AfterRcpt, 3, 0},
                      KillCase{"AfterDotBeforeTheReply", KillStep::AfterDot, 3, 0},
                      KillCase{"AfterTheReply", KillStep::AfterReply, 3, 0},
                      KillCase{"AfterDotOfTheLast", KillStep::AfterDot, 6, 0},
                      KillCase{"AfterDotOnTheSecondConnection", KillStep::AfterDot, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The two completed runs each deliver to both, so a has 2; the stopped run sends to a once more
// and the fresh run a fourth time.
TEST_F(MailoutResumeTest, ACompletedJobRunsAgainToEveryoneAndFreshIgnoresAnInterruptedOne) {
    FakeSmtpServer server;
    prepare(server, "a@x.org,b@x.org");
    EXPECT_EQ(run().counts.accepted, 2u);
    EXPECT_EQ(run().counts.accepted, 2u);
    EXPECT_EQ(deliveries(server).at("a@x.org"), 2) << "a completed job starts afresh";

    // An interrupted job (stopped after the first) is resumed, unless asked afresh.
    class StopAfterFirst : public NoWindowObserver {
    public:
        // Answers no to the first question and yes to every later one, so one recipient is sent
        // before the stop.
        bool stopRequested() const override { return ++m_asked > 1; }

    private:
        mutable int m_asked = 0;
    } stopping;
    const MailoutResult stopped = run(stopping);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.counts.accepted, 1u);
    EXPECT_EQ(stopped.counts.pending, 1u);
    // Fresh starts a new job to both even though one recipient of the stopped job is still
    // pending.
    m_options.start = MailoutOptions::Start::Fresh;
    EXPECT_EQ(run().counts.accepted, 2u);
    EXPECT_EQ(deliveries(server).at("a@x.org"), 4);
}

TEST_F(MailoutResumeTest, AStopIsReportedAsAStopAndTheResumeSendsTheRest) {
    FakeSmtpServer server;
    prepare(server, kSixList);
    class StopAfterTwo : public test::RecordingObserver {
    public:
        bool stopRequested() const override {
            // Stops once two "Sending to" status texts have been shown, which leaves 2 of 6 sent.
            return std::count_if(statusTexts.begin(), statusTexts.end(), [](const std::string& text) {
                       return text.starts_with("Sending to");
                   }) >= 2;
        }
    } window;
    const MailoutResult stopped = run(window);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(AccountTable[1].ErrorText.empty()) << "a stop is not an error";
    EXPECT_EQ(window.statusTexts.back(),
              "The mailout was stopped. 2 of 6 sent, 0 failed, 0 deferred.");
    // Message 0 of the account is the one looked up; the stopped job is found with 4 left.
    const std::optional<JobSummary> question =
        interruptedMailout(AccountTable[1], 0, m_options.recordPath);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->counts.remaining(), 4u);

    const MailoutResult resumed = run();
    EXPECT_EQ(resumed.counts.accepted, 6u);
    for (const std::string& address : kSix)
        EXPECT_EQ(deliveries(server).at(address), 1) << address;
    EXPECT_TRUE(test::contains(test::logTexts(m_folder.file("mailout.log")),
                               "Resuming the interrupted mailout: 2 of 6 were sent before, 4 "
                               "remain (0 in doubt, sent again)."));
    // Once the resumed job completes, nothing is left to offer.
    EXPECT_FALSE(interruptedMailout(AccountTable[1], 0, m_options.recordPath));
}

TEST_F(MailoutResumeTest, ARetryOfTheFailedOnesIsANewJobToThemOnly) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.refusedRecipients = {"b@x.org"};
    FakeSmtpServer server(behaviour);
    prepare(server, "a@x.org,b@x.org,c@x.org");
    const MailoutResult first = run();
    EXPECT_EQ(first.summary, "2 of 3 sent, 1 failed, 0 deferred.");
    std::string failed;
    {
        std::optional<MailoutRecord> record = MailoutRecord::open(m_options.recordPath);
        for (const RecipientRow& row : record->recipients(first.job))
            if (row.outcome.state == RecipientState::Failed)
                failed += (failed.empty() ? "" : ",") + row.address;
    }
    EXPECT_EQ(failed, "b@x.org");
    // Only the failed address is given as destinations, so the retry is a new job of one
    // recipient.
    m_options.destinations = failed;
    const MailoutResult retry = run();
    EXPECT_NE(retry.job, first.job);
    EXPECT_EQ(retry.counts.total, 1u);
    // The server still refuses b, so it never gets a delivery.
    EXPECT_EQ(deliveries(server).count("b@x.org"), 0u);
    EXPECT_EQ(deliveries(server).at("a@x.org"), 1) << "only the failed ones are sent again";
}

TEST_F(MailoutResumeTest, TemporaryRefusalsAreTriedAgainAfterTheDelaysAndDeliveredOnce) {
    FakeSmtpServer::Behaviour behaviour;
    // a2 is deferred at RCPT once and a5 twice, and a3 once after DATA; with delays {1, 2}, a5's
    // second deferral waits the second delay of 2 s.
    behaviour.deferRecipient = {{"a2@x.org", 1}, {"a5@x.org", 2}};
    behaviour.deferAfterData = {{"a3@x.org", 1}};
    FakeSmtpServer server(behaviour);
    prepare(server, kSixList);
    m_options.retryDelays = {1, 2};
    const MailoutResult result = run();
    EXPECT_EQ(result.summary, "6 of 6 sent, 0 failed, 0 deferred.");
    for (const std::string& address : kSix)
        EXPECT_EQ(deliveries(server).at(address), 1) << address;
    const std::vector<std::string> log = test::logTexts(m_folder.file("mailout.log"));
    EXPECT_TRUE(test::contains(log, "'a2@x.org' was deferred by the server (450 4.2.0 "
                                    "greylisted, try again later); next try in 1 s."));
    EXPECT_TRUE(test::contains(log, "'a5@x.org' was deferred by the server (450 4.2.0 "
                                    "greylisted, try again later); next try in 2 s."));
    EXPECT_TRUE(test::contains(log, "'a3@x.org' was deferred by the server (451 4.3.0 try "
                                    "again later); next try in 1 s."));
}

// b is deferred more often than there are delays: with one delay it gets two tries, then fails
// with the last 450 reply.
TEST_F(MailoutResumeTest, ARefusalAfterTheLastDelayFailsWithTheServersReply) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.deferRecipient = {{"b@x.org", 5}};
    FakeSmtpServer server(behaviour);
    prepare(server, "a@x.org,b@x.org");
    m_options.retryDelays = {1};
    const MailoutResult result = run();
    EXPECT_EQ(result.summary, "1 of 2 sent, 1 failed, 0 deferred.");
    EXPECT_NE(AccountTable[1].ErrorText.find("RCPT TO error: 450 4.2.0 greylisted"),
              std::string::npos);
    std::optional<MailoutRecord> record = MailoutRecord::open(m_options.recordPath);
    const std::vector<RecipientRow> rows = record->recipients(result.job);
    EXPECT_EQ(rows[1].outcome.state, RecipientState::Failed);
    EXPECT_EQ(rows[1].outcome.tries, 2u);
    EXPECT_EQ(rows[1].outcome.reply, "450 4.2.0 greylisted, try again later");
}

TEST_F(MailoutResumeTest, AConnectionLostMidMessageIsTakenUpAgainAfterTheFirstDelay) {
    FakeSmtpServer::Behaviour behaviour;
    // The server closes the connection during message 2; after the 1 s delay a second connection
    // finishes the job, and nobody is delivered twice.
    behaviour.closeInMessage = 2;
    FakeSmtpServer server(behaviour);
    prepare(server, "a@x.org,b@x.org,c@x.org");
    m_options.retryDelays = {1};
    const MailoutResult result = run();
    EXPECT_EQ(result.summary, "3 of 3 sent, 0 failed, 0 deferred.");
    EXPECT_EQ(server.connections().size(), 2u);
    for (const char* address : {"a@x.org", "b@x.org", "c@x.org"})
        EXPECT_EQ(deliveries(server).at(address), 1) << address;
    EXPECT_TRUE(AccountTable[1].ErrorText.empty());
}

} // namespace
} // namespace postvane
