// A mailout over several connections at once: every recipient is taken by exactly
// one connection, the errors and the record hold exactly the refused ones, each
// connection's log lines carry its number, and Stop ends every session politely.
#include "mail/mailout_job.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "mail/log_file.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mail/mailout_record.h"
#include "mailout_fake_server.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>

namespace postvane {
namespace {

using test::FakeSmtpServer;

// Number of parallel sessions the fixture asks for; the tests expect the fake server to see
// exactly this many connections.
constexpr std::size_t kConnections = 4;

std::string addressNumber(std::size_t number) {
    return "reader" + std::to_string(number) + "@list.test";
}

std::string addressList(std::size_t count) {
    std::string list;
    for (std::size_t number = 1; number <= count; ++number)
        list += (number > 1 ? "," : "") + addressNumber(number);
    return list;
}

// Asks for the stop once every connection is open and `after` messages arrived.
class StopAfterObserver : public NoWindowObserver {
public:
    explicit StopAfterObserver(const FakeSmtpServer& server, std::size_t after)
        : m_server(server), m_after(after) {}
    // Stays false until the server has seen all four connections, even if enough messages arrived
    // earlier. It turns true once the messages summed over every connection reach m_after.
    bool stopRequested() const override {
        std::size_t messages = 0;
        const auto connections = m_server.connections();
        for (const auto& connection : connections)
            messages += connection.messages.size();
        return connections.size() == kConnections && messages >= m_after;
    }

private:
    // Only a reference is kept, so the server must outlive the observer.
    const FakeSmtpServer& m_server;
    std::size_t m_after;
};

class MailoutConnectionsTest : public ::testing::Test {
protected:
    // Two accounts are created so the mailout runs on index 1, not the default 0. Every
    // connection's log lines go to the one log file in the scratch folder.
    void SetUp() override {
        AccountTable.assign(2, Account{});
        CurrentAccount = 1;
        ASSERT_TRUE(SetLogFile(m_folder.file("mailout.log")));
        m_options.computerName = "client.test";
        m_options.recordPath = m_folder.file("mailouts.db");
        m_options.connections = kConnections;
        m_options.ignoreErrors = true;
    }
    // Puts back a single empty account at index 0 and closes the log file.
    void TearDown() override {
        resetLogFile();
        AccountTable.assign(1, Account{});
        CurrentAccount = 0;
    }
    // setBusy comes before MailoutWorker, which runs on this thread until the mailout ends; the
    // busy flag must be cleared by the time it returns.
    MailoutResult run(MailoutObserver& observer) {
        MailoutResult result;
        setBusy();
        MailoutWorker(1, observer, m_options, &result);
        EXPECT_FALSE(isBusy());
        return result;
    }

    test::ScratchFolder m_folder;
    MailoutOptions m_options;
};

TEST_F(MailoutConnectionsTest, FourConnectionsDeliverEachAcceptedRecipientOnceAndListTheRefused) {
    constexpr std::size_t kCount = 1000;
    const std::set<std::string> refused = {addressNumber(7), addressNumber(500), addressNumber(999)};
    // Runs twice on the same record file: once with PIPELINING announced in the EHLO reply and
    // once without.
    for (const bool pipelining : {true, false}) {
        FakeSmtpServer::Behaviour behaviour;
        behaviour.concurrent = true;
        behaviour.refusedRecipients = refused;
        if (pipelining)
            behaviour.ehloReply = "250-fake.test greets you\r\n250-PIPELINING\r\n250 8BITMIME";
        FakeSmtpServer server(behaviour);
        AccountTable[1] = test::readyAccount(server.serverText(), addressList(kCount));
        NoWindowObserver observer;
        const MailoutResult result = run(observer);

        const auto connections = server.connections();
        ASSERT_EQ(connections.size(), kConnections) << pipelining;
        std::vector<std::string> delivered;
        // The connections share one list: a connection that opens late on a busy
        // machine may find it taken, but the work never stays on one connection.
        std::size_t working = 0;
        // Every connection must end with QUIT. The addresses delivered by all connections are
        // gathered for the exactly-once check.
        for (const auto& connection : connections) {
            working += connection.deliveredTo.empty() ? 0 : 1;
            EXPECT_EQ(connection.commands.back(), "QUIT");
            delivered.insert(delivered.end(), connection.deliveredTo.begin(),
                             connection.deliveredTo.end());
        }
        EXPECT_GE(working, std::size_t(2)) << "the connections shared the work";
        // Sorting both lists makes a duplicate show up as a mismatch: a recipient sent twice would
        // appear twice in delivered but once in expected.
        std::sort(delivered.begin(), delivered.end());
        std::vector<std::string> expected;
        for (std::size_t number = 1; number <= kCount; ++number)
            if (!refused.contains(addressNumber(number)))
                expected.push_back(addressNumber(number));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(delivered, expected) << "each accepted recipient exactly once";

        // 1000 recipients with three refused give 997 accepted and 3 failed, and the account's
        // ErrorCount must equal the 3 failures.
        EXPECT_EQ(result.counts.accepted, kCount - refused.size());
        EXPECT_EQ(result.counts.failed, refused.size());
        EXPECT_EQ(AccountTable[1].ErrorCount, int(refused.size()));
        // The record for this job must list exactly the three refused addresses as Failed, and no
        // others.
        std::optional<MailoutRecord> record = MailoutRecord::open(m_options.recordPath);
        ASSERT_TRUE(record);
        std::set<std::string> failed;
        for (const RecipientRow& row : record->recipients(result.job))
            if (row.outcome.state == RecipientState::Failed)
                failed.insert(row.address);
        EXPECT_EQ(failed, refused);

        const auto lines = test::logTexts(m_folder.file("mailout.log"));
        // Log lines carry the connection number in brackets, counting from 1, so each connection's
        // own QUIT can be found, such as "[2] Sent: QUIT".
        for (std::size_t number = 1; number <= kConnections; ++number) {
            const std::string tag = "[" + std::to_string(number) + "] ";
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&tag](const std::string& line) {
                return line.starts_with(tag + "Sent: QUIT");
            })) << tag;
        }
        m_options.start = MailoutOptions::Start::Fresh; // the second round sends again
    }
}

TEST_F(MailoutConnectionsTest, StopEndsEveryConnectionWithQuit) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.concurrent = true;
    FakeSmtpServer server(behaviour);
    constexpr std::size_t kCount = 1000; // enough that every connection opens before the end
    AccountTable[1] = test::readyAccount(server.serverText(), addressList(kCount));
    // The stop is asked for once all four connections are open and at least 20 messages have
    // arrived in total.
    StopAfterObserver observer(server, 20);
    const MailoutResult result = run(observer);

    // Even after a stop, each connection sent at least two commands and ended with QUIT. The
    // accepted count equals what the server received, fewer than all 1000 were sent, and
    // ErrorCount stays 0.
    EXPECT_TRUE(result.stopped);
    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), kConnections);
    std::size_t delivered = 0;
    for (const auto& connection : connections) {
        ASSERT_GE(connection.commands.size(), 2u);
        EXPECT_EQ(connection.commands.back(), "QUIT");
        delivered += connection.deliveredTo.size();
    }
    EXPECT_EQ(result.counts.accepted, delivered);
    EXPECT_LT(delivered, kCount);
    EXPECT_EQ(AccountTable[1].ErrorCount, 0);
}

} // namespace
} // namespace postvane
