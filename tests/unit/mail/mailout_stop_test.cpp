// A mailout stopped by the user: whole transactions only, a polite end of the
// session, the stop in the error list and the log, and the message's last-sent
// time left as it was.
#include "mail/mailout_job.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "mail/mailout_options.h"
#include "mailout_fake_server.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace postvane {
namespace {

using test::FakeSmtpServer;

// Asks for the stop once `after` destinations have been begun (the status text of
// each destination is the mark), so the job stops before destination after + 1.
class StoppingObserver : public test::RecordingObserver {
public:
    explicit StoppingObserver(int after) : m_after(after) {}
    bool stopRequested() const override {
        int begun = 0;
        for (const std::string& text : statusTexts)
            begun += text.starts_with("Sending to") ? 1 : 0;
        return begun >= m_after;
    }

private:
    int m_after;
};

std::vector<std::string> verbsOf(const FakeSmtpServer::Connection& connection) {
    std::vector<std::string> verbs;
    for (const std::string& command : connection.commands)
        verbs.push_back(command.substr(0, command.find(' ')));
    return verbs;
}

struct StopCase {
    const char* name;
    int stopAfter; // destinations begun before the stop
    std::uint32_t perConnection;
    std::vector<std::vector<std::string>> sessions; // verbs seen per connection
    std::size_t messages;                           // messages the server accepted
};

const std::vector<std::string> kTransaction = {"RSET", "MAIL", "RCPT", "DATA"};

std::vector<std::string> session(int transactions, std::vector<std::string> end) {
    std::vector<std::string> verbs = {"EHLO"};
    for (int index = 0; index < transactions; ++index)
        verbs.insert(verbs.end(), kTransaction.begin(), kTransaction.end());
    verbs.insert(verbs.end(), end.begin(), end.end());
    return verbs;
}

template <class Base>
class MailoutStopFixture : public Base {
protected:
    void SetUp() override {
        AccountTable.assign(2, Account{});
        CurrentAccount = 1;
        ASSERT_TRUE(SetLogFile(m_folder.file("mailout.log")));
        m_options.computerName = "client.test";
    }
    void TearDown() override {
        resetLogFile();
        AccountTable.assign(1, Account{});
        CurrentAccount = 0;
    }

    test::ScratchFolder m_folder;
    MailoutOptions m_options;
};
using MailoutStopTest = MailoutStopFixture<::testing::TestWithParam<StopCase>>;
using MailoutPaceStopTest = MailoutStopFixture<::testing::Test>;

TEST_P(MailoutStopTest, EndsAfterTheCurrentTransactionWithRsetAndQuit) {
    const StopCase& stop = GetParam();
    FakeSmtpServer server;
    AccountTable[1] = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    const SystemTime before = AccountTable[1].Messages[0].LastSent;
    m_options.messagesPerConnection = stop.perConnection;
    StoppingObserver window(stop.stopAfter);

    setBusy();
    MailoutWorker(1, window, m_options);
    EXPECT_FALSE(isBusy());

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), stop.sessions.size());
    std::size_t accepted = 0;
    for (std::size_t index = 0; index < connections.size(); ++index) {
        EXPECT_EQ(verbsOf(connections[index]), stop.sessions[index]) << "connection " << index;
        accepted += connections[index].messages.size();
    }
    EXPECT_EQ(accepted, stop.messages);

    const Account& account = AccountTable[1];
    EXPECT_EQ(account.Messages[0].LastSent, before) << "a stopped mailout leaves LastSent alone";
    EXPECT_EQ(account.ErrorCount, 0) << "a stop is reported, not counted as an error";
    EXPECT_TRUE(account.ErrorText.empty());
    const std::string stopText = "The mailout was stopped. " + std::to_string(stop.messages) +
                                 " of 3 sent, 0 failed, 0 deferred.";
    EXPECT_EQ(window.statusTexts.back(), stopText);
    const auto lines = test::logTexts(m_folder.file("mailout.log"));
    EXPECT_TRUE(test::contains(lines, stopText));
    EXPECT_EQ(lines.back(), ProgramText("MSG_SENDEXIT"));
    EXPECT_EQ(window.events.back(), "parts 1");
    EXPECT_TRUE(test::contains(window.events, "enable"));
}

// Asks for the stop as soon as the job waits for its pace (the pace text is shown).
class StopDuringPaceObserver : public test::RecordingObserver {
public:
    bool stopRequested() const override {
        for (const std::string& text : statusTexts)
            if (text.starts_with("Sending at most"))
                return true;
        return false;
    }
};

TEST_F(MailoutPaceStopTest, StopWorksDuringThePaceWaitAfterTheIdleConnectionEnded) {
    FakeSmtpServer server;
    AccountTable[1] = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    m_options.maxPerHour = 60; // a minute between two messages: longer than a connection idles
    StopDuringPaceObserver window;

    setBusy();
    MailoutWorker(1, window, m_options);

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(verbsOf(connections[0]), session(1, {"QUIT"}));
    EXPECT_TRUE(std::any_of(window.statusTexts.begin(), window.statusTexts.end(), [](const auto& text) {
        return text.starts_with("Sending at most 60 messages per hour; the mailout ends at about ");
    }));
    EXPECT_EQ(window.statusTexts.back(), "The mailout was stopped. 1 of 3 sent, 0 failed, 0 deferred.");
    EXPECT_EQ(AccountTable[1].ErrorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, MailoutStopTest,
    ::testing::Values(StopCase{"BeforeTheFirstMessage", 0, 0, {session(0, {"RSET", "QUIT"})}, 0},
                      StopCase{
                          "InTheMiddleOfOneConnection", 2, 0, {session(2, {"RSET", "QUIT"})}, 2},
                      // At a per-connection limit the session has already ended: no new one begins.
                      StopCase{"AtAConnectionLimit", 1, 1, {session(1, {"QUIT"})}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace postvane
