// The mailout job against an SMTP server inside the test process: the order of
// the commands, the batching per connection, what each failure does with and
// without "IgnoreErr", and what the account holds afterwards.
#include "mail/mailout_job.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mailout_fake_server.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace postvane {
namespace {

using test::FakeSmtpServer;

// Keeps each command up to its first space, so "MAIL FROM:<...>" becomes "MAIL". A bare "QUIT"
// stays whole, because find gives npos and substr then takes the full line.
std::vector<std::string> verbsOf(const FakeSmtpServer::Connection& connection) {
    std::vector<std::string> verbs;
    for (const std::string& command : connection.commands)
        verbs.push_back(command.substr(0, command.find(' ')));
    return verbs;
}

// The commands of one transaction to a server without PIPELINING. Every message starts with RSET,
// even the first on a connection.
const std::vector<std::string> kOneTransaction = {"RSET", "MAIL", "RCPT", "DATA"};

// Builds the expected verbs of a whole connection: EHLO, then the given parts in order.
std::vector<std::string> sessionOf(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> verbs = {"EHLO"};
    for (const auto& part : parts)
        verbs.insert(verbs.end(), part.begin(), part.end());
    return verbs;
}

class MailoutJobTest : public ::testing::Test {
protected:
    // Two accounts with account 1 current, so the worker's index 1 is the one each test fills. The
    // log goes into the scratch folder, so each test reads only its own lines.
    void SetUp() override {
        AccountTable.assign(2, Account{});
        CurrentAccount = 1;
        ASSERT_TRUE(SetLogFile(m_folder.file("mailout.log")));
        m_options.computerName = "client.test";
        m_options.tagText = "Sent with care.";
    }
    // Puts back a single empty account and undoes the log setting, so the next test starts from
    // neither.
    void TearDown() override {
        resetLogFile();
        AccountTable.assign(1, Account{});
        CurrentAccount = 0;
    }

    Account& account() { return AccountTable[1]; }

    // BusyFlag is set before the worker runs. The check afterwards requires the worker to clear it
    // on every outcome, early stops included.
    void run(MailoutObserver& observer) {
        setBusy();
        MailoutWorker(1, observer, m_options);
        EXPECT_FALSE(isBusy()) << "the worker clears BusyFlag at its end";
    }
    void run() {
        NoWindowObserver noWindow;
        run(noWindow);
    }
    std::vector<std::string> log() const { return test::logTexts(m_folder.file("mailout.log")); }
    // The summary line logged when a job runs to its end. For example, resultText(2, 3) is "2 of 3
    // message(s) were sent successfully."
    std::string resultText(int sent, int count) const {
        return std::to_string(sent) + " of " + std::to_string(count) +
               " message(s) were sent successfully.";
    }

    test::ScratchFolder m_folder;
    MailoutOptions m_options;
};

// With a limit of one message per connection, each of the three recipients gets a connection of
// its own, ending in QUIT.
TEST_F(MailoutJobTest, OneMessagePerConnectionQuitsAfterEachOfThreeMessages) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    m_options.messagesPerConnection = 1;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 3u);
    for (const auto& connection : connections) {
        EXPECT_EQ(verbsOf(connection), sessionOf({kOneTransaction, {"QUIT"}}));
        EXPECT_EQ(connection.messages.size(), 1u);
    }
    // Index 0 is EHLO, 1 is RSET and 2 is MAIL, so index 3 is the RCPT line for the third
    // recipient.
    EXPECT_EQ(connections[2].commands[3], "RCPT TO:<c@three.test>");
    EXPECT_TRUE(account().ErrorText.empty());
    EXPECT_EQ(account().ErrorCount, 0);
    EXPECT_TRUE(test::contains(log(), resultText(3, 3)));
}

TEST_F(MailoutJobTest, AllMessagesOverOneConnectionStartEachWithRset) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    // Zero means no limit: all three transactions share one connection and a single QUIT.
    m_options.messagesPerConnection = 0;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(verbsOf(connections[0]),
              sessionOf({kOneTransaction, kOneTransaction, kOneTransaction, {"QUIT"}}));
    EXPECT_EQ(connections[0].messages.size(), 3u);
    EXPECT_TRUE(test::contains(log(), resultText(3, 3)));
}

TEST_F(MailoutJobTest, MessagesAreDotStuffedAndCarryTheirDestination) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 1u);
    const std::string& message = connections[0].messages[0];
    EXPECT_NE(message.find("To: a@one.test\r\n"), std::string::npos);
    EXPECT_NE(message.find("Subject: Spring news\r\n"), std::string::npos);
    // A body line that starts with a dot goes out with a second dot, so the server cannot read it
    // as the end of the data.
    EXPECT_NE(message.find("\r\n..hidden line\r\n"), std::string::npos);
    // The tagText option ends up in the sent message.
    EXPECT_NE(message.find("Sent with care."), std::string::npos);
    EXPECT_EQ(connections[0].commands[2], "MAIL FROM:<ann@example.org>");
}

// International addresses: A-label domains without SMTPUTF8, as typed with it;
// a non-ASCII local part needs SMTPUTF8 and fails for its recipient alone.
TEST_F(MailoutJobTest, InternationalAddressesFollowTheServersSmtpUtf8) {
    // errors is the ErrorCount expected after the run; toHeader must appear in the first message
    // sent.
    struct Case {
        const char* what;
        std::string ehloReply;
        std::vector<std::string> commands; // MAIL and RCPT of each sent transaction
        std::string toHeader;
        int errors;
    };
    // A domain with non-ASCII bytes and an ASCII local part. Without SMTPUTF8 it must go out in
    // the A-label form listed in the first case.
    const std::string idn = "user@b\xc3\xbc" "cher.example";
    // A local part with non-ASCII bytes has no ASCII form, so only a server offering SMTPUTF8 can
    // take it.
    const std::string eai = "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@example.org";
    // Without SMTPUTF8, only the first recipient is sent and one error is counted. With it, MAIL
    // FROM carries the SMTPUTF8 parameter and both addresses go out as typed.
    const std::vector<Case> cases = {
        {"without SMTPUTF8", "250-fake.test\r\n250 8BITMIME",
         {"MAIL FROM:<ann@example.org>", "RCPT TO:<user@xn--bcher-kva.example>"},
         "To: user@xn--bcher-kva.example\r\n", 1},
        {"with SMTPUTF8", "250-fake.test\r\n250-SMTPUTF8\r\n250 8BITMIME",
         {"MAIL FROM:<ann@example.org> SMTPUTF8", "RCPT TO:<" + idn + ">",
          "MAIL FROM:<ann@example.org> SMTPUTF8", "RCPT TO:<" + eai + ">"},
         "To: " + idn + "\r\n", 0},
    };
    for (const Case& c : cases) {
        FakeSmtpServer::Behaviour behaviour;
        behaviour.ehloReply = c.ehloReply;
        FakeSmtpServer server(behaviour);
        account() = test::readyAccount(server.serverText(), idn + "," + eai);
        // IgnoreErr lets the job carry on past the failing local part, so the other message still
        // goes out and is counted.
        m_options.ignoreErrors = true;
        run();
        const auto connections = server.connections();
        ASSERT_EQ(connections.size(), 1u) << c.what;
        std::vector<std::string> envelope;
        for (const std::string& command : connections[0].commands)
            if (command.starts_with("MAIL") || command.starts_with("RCPT"))
                envelope.push_back(command);
        // For the failing recipient only RSET and MAIL FROM were sent, as with an invalid address.
        // So the trailing MAIL line is removed before the comparison.
        if (c.errors == 1) // the second recipient never reaches RCPT
            envelope.pop_back();
        EXPECT_EQ(envelope, c.commands) << c.what;
        ASSERT_FALSE(connections[0].messages.empty()) << c.what;
        EXPECT_NE(connections[0].messages[0].find(c.toHeader), std::string::npos) << c.what;
        EXPECT_EQ(account().ErrorCount, c.errors) << c.what;
        if (c.errors == 1) {
            EXPECT_NE(account().ErrorText.find("'" + eai + "'"), std::string::npos)
                << account().ErrorText;
        }
    }
}

TEST_F(MailoutJobTest, AnInvalidMiddleAddressIsSkippedWhenErrorsAreIgnored) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,nobody,c@three.test");
    m_options.ignoreErrors = true;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    // The address is judged only after RSET and MAIL FROM were sent for it.
    EXPECT_EQ(verbsOf(connections[0]),
              sessionOf({kOneTransaction, {"RSET", "MAIL"}, kOneTransaction, {"QUIT"}}));
    EXPECT_EQ(connections[0].messages.size(), 2u);
    EXPECT_EQ(account().ErrorCount, 1);
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nInvalid recipient email address 'nobody'.");
    // MSG_SENDERRS and the 2 of 3 summary are logged here because the job ran on to its end past
    // the error.
    const auto lines = log();
    EXPECT_TRUE(test::contains(lines, ProgramText("MSG_SENDERRS")));
    EXPECT_TRUE(test::contains(lines, resultText(2, 3)));
}

// Without IgnoreErr the same error ends the job. The connection closes without QUIT, no summary is
// logged, and MSG_SENDEXIT is the last log line.
TEST_F(MailoutJobTest, AnInvalidMiddleAddressStopsTheJobWhenErrorsAreNotIgnored) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,nobody,c@three.test");
    m_options.ignoreErrors = false;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(verbsOf(connections[0]), sessionOf({kOneTransaction, {"RSET", "MAIL"}}))
        << "closed without QUIT";
    EXPECT_EQ(account().ErrorCount, 1);
    const auto lines = log();
    EXPECT_FALSE(test::contains(lines, ProgramText("MSG_SENDERRS")));
    EXPECT_FALSE(test::contains(lines, resultText(1, 3)));
    EXPECT_EQ(lines.back(), ProgramText("MSG_SENDEXIT"));
}

TEST_F(MailoutJobTest, AFailedDestinationDoesNotCountTowardsTheConnectionLimit) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.refusedRecipients = {"b@two.test"};
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    m_options.messagesPerConnection = 1;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(verbsOf(connections[0]), sessionOf({kOneTransaction, {"QUIT"}}));
    EXPECT_EQ(verbsOf(connections[1]),
              sessionOf({{"RSET", "MAIL", "RCPT"}, kOneTransaction, {"QUIT"}}));
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nRCPT TO error: 550 no such user here.");
    EXPECT_TRUE(test::contains(log(), resultText(2, 3)));
}

// Each refused RCPT adds its own entry, so the count is 2 and the text lists both replies in
// recipient order.
TEST_F(MailoutJobTest, EveryErrorOfAJobIsCountedAndListed) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.refusedRecipients = {"a@one.test", "c@three.test"};
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    run();

    EXPECT_EQ(account().ErrorCount, 2);
    EXPECT_EQ(account().ErrorText, ProgramText("ERR_SENDLIST1") +
                                       "\r\n\r\nRCPT TO error: 550 no such user here.\r\n"
                                       "RCPT TO error: 550 no such user here.");
}

// A server offering PIPELINING gets each envelope in one write; RSET goes in
// front of the next envelope only after a transaction failed.
FakeSmtpServer::Behaviour pipeliningServer() {
    FakeSmtpServer::Behaviour behaviour;
    // PIPELINING is announced on a continuation line of the multi-line EHLO reply.
    behaviour.ehloReply = "250-fake.test greets you\r\n250-PIPELINING\r\n250 8BITMIME";
    return behaviour;
}

TEST_F(MailoutJobTest, PipelinedEnvelopesResetOnlyAfterAFailedTransaction) {
    FakeSmtpServer::Behaviour behaviour = pipeliningServer();
    behaviour.refusedRecipients = {"b@two.test"};
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,nobody,d@four.test");
    m_options.ignoreErrors = true;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    // "nobody" is refused before anything is sent for it.
    EXPECT_EQ(verbsOf(connections[0]),
              sessionOf({{"MAIL", "RCPT", "DATA"}, {"MAIL", "RCPT", "DATA"},
                         {"RSET", "MAIL", "RCPT", "DATA"}, {"QUIT"}}));
    // The server keeps only a and d. b's DATA got 554 because no recipient was accepted in that
    // transaction.
    EXPECT_EQ(connections[0].deliveredTo, (std::vector<std::string>{"a@one.test", "d@four.test"}));
    EXPECT_EQ(account().ErrorCount, 2);
    EXPECT_NE(account().ErrorText.find("RCPT TO error: 550 no such user here."), std::string::npos);
    EXPECT_NE(account().ErrorText.find("'nobody'"), std::string::npos);
    EXPECT_TRUE(test::contains(log(), resultText(2, 4)));
}

// A refused sender also fails the pipelined RCPT and DATA, yet only the MAIL FROM reply is
// recorded. Without IgnoreErr the job ends after that envelope, with no message and no QUIT.
TEST_F(MailoutJobTest, APipelinedRefusedSenderIsTheErrorNotItsFollowers) {
    FakeSmtpServer::Behaviour behaviour = pipeliningServer();
    behaviour.refuseSender = true;
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test");
    m_options.ignoreErrors = false;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(verbsOf(connections[0]), sessionOf({{"MAIL", "RCPT", "DATA"}}));
    EXPECT_TRUE(connections[0].messages.empty());
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nMAIL FROM error: 550 sender refused.");
}

TEST_F(MailoutJobTest, APipelined4xxAfterTheDataIsTriedAgainAndDeliveredOnce) {
    FakeSmtpServer::Behaviour behaviour = pipeliningServer();
    behaviour.deferAfterData = {{"a@one.test", 1}};
    behaviour.deferRecipient = {{"b@two.test", 1}};
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test");
    m_options.retryDelays = {1};
    run();

    std::vector<std::string> delivered;
    for (const auto& connection : server.connections())
        delivered.insert(delivered.end(), connection.deliveredTo.begin(),
                         connection.deliveredTo.end());
    // Sorted because retries may land on any connection, in either order.
    std::sort(delivered.begin(), delivered.end());
    EXPECT_EQ(delivered, (std::vector<std::string>{"a@one.test", "b@two.test", "c@three.test"}));
    const auto connections = server.connections();
    ASSERT_FALSE(connections.empty());
    // The first pass: a failed transaction is followed by RSET. Whether a retry that
    // falls due meanwhile joins this session or a later one depends on the clock.
    const std::vector<std::string> firstPass =
        sessionOf({{"MAIL", "RCPT", "DATA"}, {"RSET", "MAIL", "RCPT", "DATA"},
                   {"RSET", "MAIL", "RCPT", "DATA"}});
    const std::vector<std::string> verbs = verbsOf(connections[0]);
    ASSERT_GE(verbs.size(), firstPass.size() + 1);
    // Only the start of the first connection is fixed, since retries may add transactions after
    // it. The connection must still end with QUIT.
    EXPECT_TRUE(std::equal(firstPass.begin(), firstPass.end(), verbs.begin()));
    EXPECT_EQ(verbs.back(), "QUIT");
    EXPECT_EQ(account().ErrorCount, 0);
}

// Attachments is a '|'-separated list of paths. One missing file stops the job before any
// connection, and LastSent stays zero.
TEST_F(MailoutJobTest, AMissingAttachmentStopsBeforeAnyConnection) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    const std::string present = m_folder.file("present.txt");
    test::writeFile(present, "content");
    const std::string missing = m_folder.file("gone.pdf");
    account().Messages[0].Attachments = present + "|" + missing;
    run();

    EXPECT_TRUE(server.connections().empty());
    EXPECT_TRUE(account().Messages[0].LastSent.isZero());
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nMissing file attachment (" + missing + ").");
}

// An empty file fails at encoding, also before any connection is made.
TEST_F(MailoutJobTest, AnEmptyAttachmentCannotBeEncoded) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    const std::string empty = m_folder.file("empty.bin");
    test::writeFile(empty, "");
    account().Messages[0].Attachments = empty;
    run();

    EXPECT_TRUE(server.connections().empty());
    EXPECT_EQ(account().ErrorText, ProgramText("ERR_SENDLIST1") +
                                       "\r\n\r\nCould not encode attachment (" + empty + ").");
}

// Both destinations get a multipart/mixed message carrying the file name and the encoded content.
// LastSent is set because messages went out.
TEST_F(MailoutJobTest, AttachmentsGoOutAsOneMultipartMessagePerDestination) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test");
    const std::string file = m_folder.file("report.csv");
    test::writeFile(file, "a,b\r\n1,2\r\n");
    account().Messages[0].Attachments = file;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 2u);
    for (const std::string& message : connections[0].messages) {
        EXPECT_NE(message.find("multipart/mixed"), std::string::npos);
        EXPECT_NE(message.find("filename=\"report.csv\""), std::string::npos);
        EXPECT_NE(message.find("YSxiDQoxLDINCg=="), std::string::npos);
    }
    EXPECT_FALSE(account().Messages[0].LastSent.isZero());
    EXPECT_TRUE(test::contains(log(), "Encoding attachment \"report.csv\" (1 of 1)..."));
}

// The SIZE value from EHLO is checked before any transaction. A 1001-character body already
// exceeds 1000, so the job stops after EHLO with no RSET and no QUIT.
TEST_F(MailoutJobTest, ASizeLimitBelowTheMessageStopsBeforeAnyRset) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.ehloReply = "250-fake.test\r\n250 SIZE 1000";
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test");
    account().Messages[0].Body = std::string(1001, 'x');
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(verbsOf(connections[0]), std::vector<std::string>{"EHLO"}) << "no RSET, no QUIT";
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") +
                  "\r\n\r\nMessage too large. Server message size Is limited to 1000 bytes.");
}

TEST_F(MailoutJobTest, ASizeLimitAboveTheMessageLetsItThrough) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.ehloReply = "250-fake.test\r\n250 SIZE 1000";
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test");
    // The size is that of the body as sent: 998 characters and the line break.
    account().Messages[0].Body = std::string(998, 'x');
    // With no tag, 998 characters plus CR LF make exactly 1000, and a size equal to the limit is
    // accepted.
    m_options.tagText.clear();
    run();

    EXPECT_TRUE(account().ErrorText.empty());
    EXPECT_EQ(server.connections().at(0).messages.size(), 1u);
}

// Blanks and tabs around each comma-separated item are trimmed. commands[7] is the second RCPT:
// EHLO, then RSET, MAIL, RCPT, DATA for a, then RSET, MAIL, RCPT.
TEST_F(MailoutJobTest, BlanksAroundDestinationItemsAreNotSent) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "  a@one.test ,\tb@two.test  ");
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].commands[3], "RCPT TO:<a@one.test>");
    EXPECT_EQ(connections[0].commands[7], "RCPT TO:<b@two.test>");
    EXPECT_TRUE(account().ErrorText.empty());
}

// A pending test with no messages and no selection sends a built-in test message to TestAddress,
// in the configured charset. The request is then cleared, so the next run is a normal mailout and
// fails on the empty address list.
TEST_F(MailoutJobTest, ATestWithoutASelectedMessageSendsTheDefaultTestMessageOnce) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "");
    account().Messages.clear();
    account().SelectedMessage = -1;
    account().TestAddress = "tester@example.org";
    account().TestPending = 1;
    m_options.characterSet = "UTF-8";
    run();

    EXPECT_EQ(account().TestPending, 0) << "the test request is consumed";
    auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 1u);
    EXPECT_EQ(connections[0].commands[3], "RCPT TO:<tester@example.org>");
    const std::string& message = connections[0].messages[0];
    EXPECT_NE(message.find("Subject: Test Message\r\n"), std::string::npos);
    EXPECT_NE(message.find("Content-Type: text/plain; charset=\"UTF-8\""), std::string::npos);
    EXPECT_TRUE(account().ErrorText.empty());

    // The next mailout is a normal one again: it needs addresses and a message.
    run();
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\n" + ProgramText("ERR_SENDADDR2"));
}

// With a message selected, the test sends that message to TestAddress only, not to the two list
// addresses, so the summary is 1 of 1.
TEST_F(MailoutJobTest, ATestWithASelectedMessageSendsThatMessageToTheTestAddressOnly) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test");
    account().TestAddress = "tester@example.org";
    account().TestPending = 1;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 1u);
    EXPECT_NE(connections[0].messages[0].find("Subject: Spring news"), std::string::npos);
    EXPECT_TRUE(test::contains(log(), resultText(1, 1)));
}

// A failed connection is a single error, with none for the two recipients, and no summary line is
// logged.
TEST_F(MailoutJobTest, AnUnreachableServerRecordsOnlyTheConnectionFailure) {
    int port = 0;
    {
        FakeSmtpServer closed; // its port is free again once it has stopped
        port = closed.port();
    }
    const std::string serverText = "127.0.0.1:" + std::to_string(port);
    account() = test::readyAccount(serverText, "a@one.test,b@two.test");
    run();

    EXPECT_EQ(account().ErrorCount, 1);
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nFailed to connect to " + serverText + ".");
    EXPECT_FALSE(test::contains(log(), resultText(0, 2)));
}

// The server drops the connection during the second message's content. The missing reply to the
// end of data stops the job even with IgnoreErr, so only one message is kept and no summary is
// logged.
TEST_F(MailoutJobTest, AServerHangingUpMidMessageEndsTheJobEvenWhenErrorsAreIgnored) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.closeInMessage = 2;
    FakeSmtpServer server(behaviour);
    account() =
        test::readyAccount(server.serverText(), "a@one.test,b@two.test,c@three.test,d@four.test");
    m_options.ignoreErrors = true;
    run();

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].messages.size(), 1u);
    EXPECT_EQ(account().ErrorCount, 1) << account().ErrorText;
    EXPECT_NE(account().ErrorText.find("END error: No response."), std::string::npos);
    EXPECT_FALSE(test::contains(log(), resultText(1, 4)));
}

// A QUIT reply that is not 2xx counts as an error and suppresses the summary, even though the
// message itself was sent.
TEST_F(MailoutJobTest, AFailedQuitAtTheEndIsAnErrorAndHidesTheResult) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.quitReply = "500 not now";
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test");
    run();

    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nCould not close server connection.");
    EXPECT_FALSE(test::contains(log(), resultText(1, 1)));
}

// One way to spoil a ready account, and the error text it must produce.
struct AccountCheck {
    const char* name;
    void (*spoil)(Account&);
    std::string expectedError;
};

class MailoutAccountCheckTest : public MailoutJobTest,
                                public ::testing::WithParamInterface<AccountCheck> {};

// Every spoiled account stops before connecting, with exactly one error and no LastSent set. The
// empty() check covers the case where the messages were removed.
TEST_P(MailoutAccountCheckTest, StopsBeforeConnectingWithItsError) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    GetParam().spoil(account());
    run();

    EXPECT_TRUE(server.connections().empty());
    EXPECT_EQ(account().ErrorCount, 1);
    EXPECT_EQ(account().ErrorText,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\n" + GetParam().expectedError);
    EXPECT_TRUE(account().Messages.empty() || account().Messages[0].LastSent.isZero());
}

// Each case is named after its name field. SelectedMessage 3 points past the only message, which
// reads as no selection, the same as -1 or an empty message list.
INSTANTIATE_TEST_SUITE_P(
    Checks, MailoutAccountCheckTest,
    ::testing::Values(AccountCheck{"NoName", [](Account& a) { a.Name = ""; },
                                   "A valid account was not selected."},
                      AccountCheck{"BadFrom", [](Account& a) { a.FromAddr = "ann@example"; },
                                   "Invalid FROM email address specified.: \"ann@example\""},
                      AccountCheck{"NoServer", [](Account& a) { a.Server = ""; },
                                   "No outgoing SMTP Server was specified."},
                      AccountCheck{"NoAddresses", [](Account& a) { a.Addresses.clear(); },
                                   "No send addresses provided."},
                      AccountCheck{"NoSelection", [](Account& a) { a.SelectedMessage = -1; },
                                   "No message was selected to send."},
                      AccountCheck{"NoMessages", [](Account& a) { a.Messages.clear(); },
                                   "No message was selected to send."},
                      AccountCheck{"RowWithoutMessage", [](Account& a) { a.SelectedMessage = 3; },
                                   "No message was selected to send."},
                      AccountCheck{"EmptyBody", [](Account& a) { a.Messages[0].Body.clear(); },
                                   "No message content was provided."}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected order of window events: status bar split in two, controls disabled, re-enabled,
// redrawn, then back to one part. Progress rises from 0 to 100 and never falls, with enough steps
// for 40 body lines per message.
TEST_F(MailoutJobTest, AWindowSeesControlsDisabledProgressAndTheStatusOfEachStep) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test");
    std::string body;
    for (int line = 0; line < 40; ++line)
        body += "line " + std::to_string(line) + "\r\n";
    account().Messages[0].Body = body;
    test::RecordingObserver window;
    run(window);

    EXPECT_EQ(window.events,
              (std::vector<std::string>{"parts 2", "disable", "enable", "redraw", "parts 1"}));
    ASSERT_FALSE(window.progress.empty());
    EXPECT_EQ(window.progress.front(), 0);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(window.progress.begin(), window.progress.end()));
    EXPECT_GT(window.progress.size(), 4u) << "the bar moves every 10th body line";
    ASSERT_FALSE(window.statusTexts.empty());
    // The first status text is the default tip. The last is the job tally of sent, failed and
    // deferred messages, which follows the logged summary.
    EXPECT_EQ(window.statusTexts.front(), ProgramText("TIP_DEFAULT"));
    EXPECT_TRUE(test::contains(window.statusTexts, resultText(2, 2)));
    EXPECT_EQ(window.statusTexts.back(), "2 of 2 sent, 0 failed, 0 deferred.");
    EXPECT_TRUE(test::contains(window.statusTexts, "Sending to 'b@two.test' (2 of 2 messages)..."));
}

// SelectedMessage is a window row, and the observer maps it to a message index. Row 0 maps to
// message 1, so "Second" is sent and only its LastSent changes.
TEST_F(MailoutJobTest, TheWindowsRowMappingChoosesTheMessage) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    MailMessage second = account().Messages[0];
    second.Subject = "Second";
    account().Messages.push_back(second);
    account().SelectedMessage = 0;
    test::RecordingObserver window;
    window.rowToMessage = [](int row) { return 1 - row; }; // sorted the other way round
    run(window);

    ASSERT_EQ(server.connections().size(), 1u);
    EXPECT_NE(server.connections()[0].messages.at(0).find("Subject: Second"), std::string::npos);
    EXPECT_FALSE(account().Messages[1].LastSent.isZero());
    EXPECT_TRUE(account().Messages[0].LastSent.isZero());
}

// RunMailout returns 0 when errors occurred. It shows the error text once in a dialog, adds the
// error count to the final status, and then leaves ErrorText empty and BusyFlag clear.
TEST_F(MailoutJobTest, RunMailoutShowsTheErrorsAndFreesThem) {
    FakeSmtpServer::Behaviour behaviour;
    behaviour.refusedRecipients = {"a@one.test"};
    FakeSmtpServer server(behaviour);
    account() = test::readyAccount(server.serverText(), "a@one.test,b@two.test");
    test::RecordingObserver window;

    EXPECT_EQ(RunMailout(window), 0);
    ASSERT_EQ(window.dialogs.size(), 1u);
    EXPECT_EQ(window.dialogs[0],
              ProgramText("ERR_SENDLIST1") + "\r\n\r\nRCPT TO error: 550 no such user here.");
    EXPECT_EQ(window.statusTexts.back(), "1 of 2 sent, 1 failed, 0 deferred. 1 error(s) "
                                         "occurred whilst performing the mailout.");
    EXPECT_TRUE(account().ErrorText.empty());
    EXPECT_FALSE(isBusy());
}

TEST_F(MailoutJobTest, RunMailoutWithoutErrorsShowsNoDialog) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    test::RecordingObserver window;

    // A job without errors returns 1 and opens no dialog.
    EXPECT_EQ(RunMailout(window), 1);
    EXPECT_TRUE(window.dialogs.empty());
}

// Each job's log entry starts with an empty line, so two runs give two empty lines and the file
// begins with one.
TEST_F(MailoutJobTest, JobsAreSeparatedInTheLogByAnEmptyLine) {
    FakeSmtpServer server;
    account() = test::readyAccount(server.serverText(), "a@one.test");
    run();
    run();
    const auto lines = log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 2);
    EXPECT_EQ(lines.front(), "");
}

} // namespace
} // namespace postvane
