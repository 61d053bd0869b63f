/*
 * Exercises the SMTP session functions against FakeSmtpServer scripts that play the server side of
 * each exchange: server text parsing, connecting with EHLO or HELO, authentication, commands, QUIT
 * and capability lookup. Each test drives the client and then checks what the server received
 * through receivedLines or receivedBytes, which wait for the server thread to finish. Tests that
 * check logging create a TestLog first, so the log file is fresh, and then compare its lines
 * without time stamps.
 */
#include "mail/smtp_session.h"

#include "mail/inet_text.h"
#include "smtp_fake_server.h"
#include "smtp_test_log.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace postvane {
namespace {

using namespace postvane::smtptest;
using Lines = std::vector<std::string>;

// The client time-out is far below the server's kPeerWaitMs of 5000, so a client-side time-out
// always happens while the fake server is still waiting.
constexpr int kShortTimeoutMs = 300;
// Empty name and password for the tests that do not authenticate.
const SmtpLogin kNoLogin{"", "", 0};

// Targets the fake server's own port through address(), with a short client time-out.
std::optional<SmtpSession> connectTo(FakeSmtpServer& server, const SmtpLogin& login = kNoLogin,
                                     SmtpLog log = SmtpLog::Off,
                                     std::string_view ehloName = "client.test") {
    return SmtpConnect(server.address(), ehloName, login, log, kShortTimeoutMs);
}

struct ServerTextCase {
    std::string server;
    std::string host;
    int port;
};

// From the cases: a missing, empty, zero or non-numeric port gives 25. Text after a second colon
// is ignored, so "587:9" gives 587. A number outside the port range gives -1, and an empty host is
// kept as empty.
TEST(SmtpServerText, HostAndPortFollowThePortRule) {
    const std::vector<ServerTextCase> cases = {
        {"mail.test", "mail.test", 25},
        {"mail.test:2525", "mail.test", 2525},
        {"mail.test:", "mail.test", 25},
        {"mail.test:0", "mail.test", 25},
        {"mail.test:abc", "mail.test", 25},
        {"mail.test:587:9", "mail.test", 587},
        {"mail.test:70000", "mail.test", -1},
        {"mail.test:-5", "mail.test", -1},
        {":25", "", 25},
    };
    for (const ServerTextCase& test : cases) {
        const SmtpServerAddress address = parseServerText(test.server);
        EXPECT_EQ(address.host, test.host) << test.server;
        EXPECT_EQ(address.port, test.port) << test.server;
    }
}

// "ESMTP" in the greeting leads to EHLO. The EHLO reply offers no AUTH, so no method is chosen.
// The 221 answer to QUIT closes the session.
TEST(SmtpConnect, ConnectsToThePortNamedInTheServerText) {
    FakeSmtpServer server(
        {send("220 fake ESMTP\r\n"), reply("250 fake\r\n"), reply("221 bye\r\n")});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->esmtp());
    EXPECT_EQ(session->authMethod(), SmtpAuthMethod::None);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::Off));
    EXPECT_FALSE(session->isOpen());
    EXPECT_EQ(server.receivedLines(), (Lines{"EHLO client.test", "QUIT"}));
}

// Without "ESMTP" in the greeting the client sends HELO, and it does not authenticate even though
// a login is supplied.
TEST(SmtpConnect, GreetingWithoutEsmtpGetsHeloAndNoAuthentication) {
    FakeSmtpServer server(
        {send("220 old server ready\r\n"), reply("250 old server\r\n"), reply("221 bye\r\n")});
    std::optional<SmtpSession> session =
        connectTo(server, SmtpLogin{"ann", "secret", 0}, SmtpLog::Off);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->esmtp());
    EXPECT_EQ(session->capabilities(), "");
    EXPECT_EQ(session->authMethod(), SmtpAuthMethod::None);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::Off));
    EXPECT_EQ(server.receivedLines(), (Lines{"HELO client.test", "QUIT"}));
}

TEST(SmtpConnect, RepliesArrivingInPiecesStayWithTheirCommand) {
    // The 60 ms pauses are shorter than kShortTimeoutMs, so the reader has to keep waiting across
    // pieces until the final "250 " line arrives.
    FakeSmtpServer server({send("220-fake.test\r\n"), pause(60), send("220 ESMTP ready\r\n"),
                           readLine(), send("250-fake.test greets you\r\n250-SI"), pause(60),
                           send("ZE 1000\r\n"), pause(60), send("250 8BITMIME\r\n"),
                           reply("  221 bye\r\n")});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    // The first line of the EHLO reply, which greets the client, is dropped from the capabilities.
    EXPECT_EQ(session->capabilities(), "250-SIZE 1000\r\n250 8BITMIME");
    EXPECT_EQ(SmtpCapability(session->capabilities(), "SIZE"), "1000");
    // SmtpCommand returns the reply as received, leading blanks included. SmtpClose then closes
    // the socket, since this path does not go through SmtpQuit.
    EXPECT_EQ(SmtpCommand(*session, "QUIT", SmtpLog::Off), "  221 bye");
    SmtpClose(*session);
    EXPECT_EQ(server.receivedLines(), (Lines{"EHLO client.test", "QUIT"}));
}

// From the cases: a name without a dot, with a blank, or starting with a dot is replaced by the
// client's address literal. A bracketed literal passes unchanged. A long name is cut to
// kMaxEhloNameLength characters, which here removes ".example".
TEST(SmtpConnect, EhloNameIsADomainWithADotOrTheAddressLiteral) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "[127.0.0.1]"},
        {"workstation", "[127.0.0.1]"},
        {"bad name.example", "[127.0.0.1]"},
        {".example", "[127.0.0.1]"},
        {"mail.example.org", "mail.example.org"},
        {"[192.0.2.7]", "[192.0.2.7]"},
        {std::string(300, 'n') + ".example", std::string(kMaxEhloNameLength, 'n')},
    };
    for (const auto& [configured, sent] : cases) {
        FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n")});
        std::optional<SmtpSession> session = connectTo(server, kNoLogin, SmtpLog::Off, configured);
        ASSERT_TRUE(session) << configured;
        EXPECT_EQ(session->ehloName(), sent);
        SmtpClose(*session);
        // The script has no QUIT step, so the server's drain ends when SmtpClose closes the
        // connection.
        EXPECT_EQ(server.receivedLines(), (Lines{"EHLO " + sent})) << configured;
    }
}

// received is what the server saw, and loggedReply is the last log line after the time stamp is
// stripped.
struct RefusalCase {
    std::string name;
    std::vector<ScriptStep> script;
    Lines received;
    std::string loggedReply;
};

TEST(SmtpConnect, FailsAndClosesWhenTheServerRefusesOrBreaks) {
    const std::vector<RefusalCase> cases = {
        {"greeting refused", {send("554 go away\r\n")}, {}, "Received: 554 go away"},
        {"EHLO refused",
         {send("220 ESMTP\r\n"), reply("550 not you\r\n")},
         {"EHLO client.test"},
         "Received: 550 not you"},
        {"garbage greeting", {send("hello? ESMTP\r\n")}, {}, "Received: hello? ESMTP"},
        {"garbage after EHLO",
         {send("220 ESMTP\r\n"), reply("\x01\x02 binary\r\n")},
         {"EHLO client.test"},
         "Received: ?? binary"},
        {"silent server", {}, {}, "Received: No response"},
        {"silent after EHLO",
         {send("220 ESMTP\r\n"), readLine()},
         {"EHLO client.test"},
         "Received: No response"},
        {"closed at once", {closeConnection()}, {}, "Received: No response"},
        {"closed after EHLO",
         {send("220 ESMTP\r\n"), readLine(), closeConnection()},
         {"EHLO client.test"},
         "Received: No response"},
        {"reply cut by closing",
         {send("220 ESMTP\r\n"), readLine(), send("250-half"), closeConnection()},
         {"EHLO client.test"},
         "Received: 250-half"},
    };
    for (const RefusalCase& test : cases) {
        // A new TestLog per case removes the previous case's file; the path is the same, because
        // it is built from the test name.
        TestLog log;
        FakeSmtpServer server(test.script);
        // Scripts without a reply make the client wait for kShortTimeoutMs, and then "No response"
        // is logged. Control bytes in a reply are logged as "?".
        EXPECT_FALSE(connectTo(server, kNoLogin, SmtpLog::On)) << test.name;
        EXPECT_EQ(server.receivedLines(), test.received) << test.name;
        const Lines logged = log.lines();
        ASSERT_FALSE(logged.empty()) << test.name;
        EXPECT_EQ(logged.back(), test.loggedReply) << test.name;
    }
}

TEST(SmtpConnect, RefusedConnectionIsLoggedWithTheServerText) {
    TestLog log;
    // Nothing listens on closedPort, so the connection attempt is refused at once.
    const std::string server = "127.0.0.1:" + std::to_string(closedPort());
    EXPECT_FALSE(SmtpConnect(server, "client.test", kNoLogin, SmtpLog::On, kShortTimeoutMs));
    EXPECT_EQ(log.lines(),
              (Lines{"Connecting to " + server, "Failed to connect to " + server +
                                                    ". Server or port invalid or unreachable."}));
}

// A listener whose accept queue is full drops further connection attempts, so
// the attempt stays unanswered until the time-out - all on the loopback.
TEST(SmtpConnect, UnreachableServerFailsAtTheTimeOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A backlog of 0 leaves room for hardly any pending connections, and nothing ever accepts on
    // this listener.
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    std::vector<std::optional<SmtpSession>> fillers;
    // The fillers occupy the accept queue before the measured attempt, using a shorter 100 ms
    // time-out.
    for (int filler = 0; filler < 2; ++filler)
        fillers.push_back(SmtpConnect(server, "x", kNoLogin, SmtpLog::Off, 100));

    TestLog log;
    // This attempt gets no connection and fails at kShortTimeoutMs with the same message as a
    // refused connection.
    EXPECT_FALSE(SmtpConnect(server, "client.test", kNoLogin, SmtpLog::On, kShortTimeoutMs));
    EXPECT_EQ(log.lines().back(),
              "Failed to connect to " + server + ". Server or port invalid or unreachable.");
    ::close(listener);
}

TEST(SmtpConnect, HostNamesThatCannotBeUsedFailCleanly) {
    // An empty host, an empty text and the out-of-range port 99999 all fail with the same message
    // as an unreachable server.
    for (const std::string server : {":25", "", "127.0.0.1:99999"}) {
        TestLog log;
        EXPECT_FALSE(SmtpConnect(server, "client.test", kNoLogin, SmtpLog::On, kShortTimeoutMs));
        EXPECT_EQ(log.lines().back(),
                  "Failed to connect to " + server + ". Server or port invalid or unreachable.");
    }
}

// The server offers AUTH PLAIN and LOGIN, and the expected log shows PLAIN chosen. Lines inside a
// multi-line reply are logged with "<cr>" between them, and the credentials are shown as
// asterisks.
TEST(SmtpSessionLog, ShowsTheWholeExchangeWithCredentialsMasked) {
    TestLog log;
    FakeSmtpServer server({send("220 fake ESMTP ready\r\n"),
                           reply("250-fake.test\r\n250-AUTH PLAIN LOGIN\r\n250 OK\r\n"),
                           reply("235 accepted\r\n"), reply("221 bye\r\n")});
    std::optional<SmtpSession> session =
        connectTo(server, SmtpLogin{"ann", "s3cret!", 3}, SmtpLog::On);
    ASSERT_TRUE(session);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::On));
    EXPECT_EQ(log.lines(), (Lines{"Connecting to " + server.address(), "Connection success!",
                                  "Received: 220 fake ESMTP ready", "Sent: EHLO client.test",
                                  "Received: 250-fake.test<cr>250-AUTH PLAIN LOGIN<cr>250 OK",
                                  "Authentication type: AUTH PLAIN", "Sent: AUTH PLAIN ********",
                                  "Received: 235 accepted", "Authentication successful!",
                                  "Sent: QUIT", "Received: 221 bye"}));
    const Lines received = server.receivedLines();
    // Three lines: EHLO, AUTH and QUIT.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1], "AUTH PLAIN YW5uAGFubgBzM2NyZXQh");
    // The encoded credentials go over the wire, but neither their encoded start nor the password
    // appears anywhere in the log file.
    EXPECT_EQ(log.text().find("YW5u"), std::string::npos);
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos);
}

TEST(SmtpSessionLog, NothingIsWrittenWithLoggingOff) {
    TestLog log;
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), reply("221 bye\r\n")});
    std::optional<SmtpSession> session = connectTo(server, kNoLogin, SmtpLog::Off);
    ASSERT_TRUE(session);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::Off));
    // Nothing is written, so the file reads as empty.
    EXPECT_EQ(log.text(), "");
}

// With SmtpReply::None a line is sent without waiting, and an empty line becomes a bare CR LF.
// sendContentLine doubles a leading dot and turns a bare CR or LF into a space, as the expected
// bytes show.
TEST(SmtpCommand, NoReplyModeQueuesLinesAndAnEmptyLineOnlyThere) {
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), reply("354 go\r\n"),
                           readData(), send("250 queued\r\n")});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    EXPECT_EQ(SmtpCommand(*session, "DATA", SmtpLog::Off), "354 go");
    EXPECT_EQ(SmtpCommand(*session, "Subject: x", SmtpLog::Off, SmtpReply::None), "");
    EXPECT_EQ(SmtpCommand(*session, "", SmtpLog::Off, SmtpReply::None), "");
    sendContentLine(*session, ".hidden", SmtpLog::Off);
    sendContentLine(*session, "bare\rCR and\nLF", SmtpLog::Off);
    // An empty line with a reply wanted sends nothing and just reads.
    EXPECT_EQ(SmtpCommand(*session, ".", SmtpLog::Off), "250 queued");
    SmtpClose(*session);
    EXPECT_EQ(server.receivedBytes(),
              "EHLO client.test\r\nDATA\r\nSubject: x\r\n\r\n..hidden\r\nbare CR and LF\r\n.\r\n");
}

TEST(SmtpCommand, EmptyLineWithAReplyWantedOnlyReads) {
    // The server sends "250 unasked" without any command from the client.
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), send("250 unasked\r\n")});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    // An empty line with a reply wanted sends nothing, so the received bytes hold only EHLO.
    EXPECT_EQ(SmtpCommand(*session, "", SmtpLog::Off), "250 unasked");
    SmtpClose(*session);
    EXPECT_EQ(server.receivedBytes(), "EHLO client.test\r\n");
}

TEST(SmtpCommand, ServerGoneGivesNoResponse) {
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), closeConnection()});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    // Joining the server thread ensures closeConnection has already run before RSET is sent.
    server.receivedBytes(); // the server has closed by now
    EXPECT_EQ(SmtpCommand(*session, "RSET", SmtpLog::Off), InetText(kInetNoResponse));
    // The peer stays gone, so a second command gives the same "No response" text as
    // InetText(kInetNoResponse).
    EXPECT_EQ(SmtpCommand(*session, "RSET", SmtpLog::Off), "No response");
}

TEST(SmtpQuit, RefusedQuitLeavesTheConnectionOpen) {
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), reply("500 no\r\n")});
    std::optional<SmtpSession> session = connectTo(server);
    ASSERT_TRUE(session);
    // A 500 answer to QUIT makes SmtpQuit return false and leaves the socket open until SmtpClose.
    EXPECT_FALSE(SmtpQuit(*session, SmtpLog::Off));
    EXPECT_TRUE(session->isOpen());
    SmtpClose(*session);
    EXPECT_FALSE(session->isOpen());
}

struct CapabilityCase {
    std::string capabilities;
    std::string keyword;
    std::string value;
};

// From the cases: keywords match regardless of case. "AUTH=" and "AUTH " select different lines. A
// match without a value gives "". Blanks, "=" and "-" around the value are trimmed, so "X-ODD = -
// value -=" gives "value". An empty or code-only capability text gives "".
TEST(SmtpCapability, FindsTheValueOfAnExtension) {
    const std::string ehlo = "250-mail.test\r\n250-AUTH=LOGIN PLAIN\r\n250-AUTH LOGIN "
                             "CRAM-MD5\r\n250-size 1000\r\n250 8BITMIME";
    const std::vector<CapabilityCase> cases = {
        {ehlo, "AUTH=", "LOGIN PLAIN"},
        {ehlo, "AUTH ", "LOGIN CRAM-MD5"},
        {ehlo, "SIZE", "1000"},
        {ehlo, "8bitmime", ""},
        {ehlo, "PIPELINING", ""},
        {"250 SIZE 1000", "SIZE", "1000"},
        {"250-SIZE\r\n250 OK", "SIZE", ""},
        {"250-X-ODD = - value -=\r\n250 OK", "X-ODD", "value"},
        {"", "SIZE", ""},
        {"250", "SIZE", ""},
    };
    for (const CapabilityCase& test : cases)
        EXPECT_EQ(SmtpCapability(test.capabilities, test.keyword), test.value)
            << test.keyword << " in " << test.capabilities;
}

} // namespace
} // namespace postvane
