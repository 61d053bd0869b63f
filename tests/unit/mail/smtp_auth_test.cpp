/*
 * Tests how SMTP authentication is chosen and carried out against a scripted fake server.
 * chooseAuthMethod is checked on its own for each account setting and EHLO reply. SmtpConnect is
 * then run against FakeSmtpServer scripts, and the test compares the exact lines the server
 * received after EHLO. The TestLog output must show the method and the server's answers, but never
 * the password, the encoded credentials or the CRAM-MD5 answer.
 */
#include "mail/smtp_auth.h"

#include "mail/base64.h"
#include "mail/md5.h"
#include "smtp_fake_server.h"
#include "smtp_test_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace postvane {
namespace {

using namespace postvane::smtptest;
using Lines = std::vector<std::string>;

// SmtpConnect's timeout in milliseconds, kept short so the case with a silent server ends quickly.
constexpr int kShortTimeoutMs = 300;

struct ChoiceCase {
    std::string name;
    std::uint8_t auth;
    std::string hello;
    std::string userName;
    std::string password;
    std::optional<SmtpAuthMethod> method;
    // Compared only when no method is chosen.
    int failureText;
};

TEST(ChooseAuthMethod, FollowsTheAccountSettingAndTheServerOffer) {
    const std::string all = "250-mail.test\r\n250-AUTH PLAIN LOGIN CRAM-MD5\r\n250 OK";
    const std::string loginPlain = "250-mail.test\r\n250-AUTH LOGIN PLAIN\r\n250 OK";
    const std::string loginOnly = "250-mail.test\r\n250 AUTH LOGIN";
    // The AUTH=LOGIN line comes first and decides, though CRAM-MD5 is offered on a later line.
    const std::string equalsForm = "250-mail.test\r\n250-AUTH=LOGIN\r\n250-AUTH CRAM-MD5\r\n250 OK";
    const std::string digestOnly = "250-mail.test\r\n250 AUTH DIGEST-MD5";
    const std::string lowerCase = "250-mail.test\r\n250 AUTH cram-md5 plain";
    const std::string none = "250-mail.test\r\n250 SIZE 1000";
    const auto cram = SmtpAuthMethod::CramMd5;
    const auto plain = SmtpAuthMethod::Plain;
    const auto login = SmtpAuthMethod::Login;
    const auto noAuth = SmtpAuthMethod::None;
    // The auth setting is 0 for automatic, 1 for never, and 2, 3, 4 for LOGIN, PLAIN and CRAM-MD5;
    // any other value fails. Automatic prefers CRAM-MD5, then PLAIN, then LOGIN, whatever the
    // server's order. It chooses nothing when a credential is empty or nothing is offered, and
    // fails when only unknown or lowercase names are offered. An explicit method is used even when
    // not offered, but fails without credentials.
    const std::vector<ChoiceCase> cases = {
        {"automatic prefers CRAM-MD5", 0, all, "ann", "pw", cram, 0},
        {"automatic then PLAIN", 0, loginPlain, "ann", "pw", plain, 0},
        {"automatic then LOGIN", 0, loginOnly, "ann", "pw", login, 0},
        {"AUTH= line decides first", 0, equalsForm, "ann", "pw", login, 0},
        {"automatic, only DIGEST-MD5", 0, digestOnly, "ann", "pw", std::nullopt, 124},
        {"automatic, names compared with case", 0, lowerCase, "ann", "pw", std::nullopt, 124},
        {"automatic, nothing offered", 0, none, "ann", "pw", noAuth, 0},
        {"automatic, empty password", 0, all, "ann", "", noAuth, 0},
        {"automatic, empty user name", 0, all, "", "pw", noAuth, 0},
        {"never", 1, all, "ann", "pw", noAuth, 0},
        {"LOGIN even when not offered", 2, none, "ann", "pw", login, 0},
        {"PLAIN", 3, all, "ann", "pw", plain, 0},
        {"CRAM-MD5", 4, all, "ann", "pw", cram, 0},
        {"explicit without password", 3, all, "ann", "", std::nullopt, 125},
        {"explicit without user name", 4, all, "", "pw", std::nullopt, 125},
        {"unknown setting", 5, all, "ann", "pw", std::nullopt, 124},
        {"unknown setting 255", 255, all, "ann", "pw", std::nullopt, 124},
    };
    for (const ChoiceCase& test : cases) {
        const SmtpAuthChoice choice =
            chooseAuthMethod(SmtpLogin{test.userName, test.password, test.auth}, test.hello);
        EXPECT_EQ(choice.method, test.method) << test.name;
        if (!test.method) {
            EXPECT_EQ(choice.failureText, test.failureText) << test.name;
        }
    }
}

std::vector<ScriptStep> greeting(const std::string& authLine) {
    // The EHLO reply is multi-line, with authLine between its first and last lines.
    return {send("220 fake ESMTP\r\n"), reply("250-fake\r\n" + authLine + "\r\n250 OK\r\n")};
}

// Appends rest to the copy of first, so script pieces can be joined with +.
std::vector<ScriptStep> operator+(std::vector<ScriptStep> first, std::vector<ScriptStep> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// RFC 2195's example exchange.
const std::string kRfcChallenge = "PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+";
const std::string kRfcAnswer = "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw";

struct ExchangeCase {
    std::string name;
    std::uint8_t auth;
    std::vector<ScriptStep> script; // after the greeting and EHLO
    bool connected;
    Lines received; // after EHLO
};

TEST(SmtpAuthenticate, SendsExactlyTheExchangeOfEachMethod) {
    const std::string user = Base64Encode("tim", 0);
    const std::string password = Base64Encode("tanstaaftanstaaf", 0);
    // PLAIN sends an authorisation name, the user name and the password separated by NUL bytes;
    // the explicit length 24 keeps the NULs, which would end a C string.
    const std::string plain =
        "AUTH PLAIN " + Base64Encode(std::string("tim\0tim\0tanstaaftanstaaf", 24), 0);
    // A challenge longer than kMaxChallengeLength, or longer than a reply line, is cancelled with
    // *. A trailing blank after a challenge is ignored, and the answer for the unpadded challenge
    // shows it is still decoded.
    const std::vector<ExchangeCase> cases = {
        {"LOGIN accepted",
         2,
         {reply("334 VXNlcm5hbWU6\r\n"), reply("334 UGFzc3dvcmQ6\r\n"), reply("235 ok\r\n")},
         true,
         {"AUTH LOGIN", user, password}},
        {"LOGIN refused at once", 2, {reply("504 no LOGIN\r\n")}, false, {"AUTH LOGIN"}},
        {"LOGIN refused after the user name",
         2,
         {reply("334 VXNlcm5hbWU6\r\n"), reply("535 unknown\r\n")},
         false,
         {"AUTH LOGIN", user}},
        {"LOGIN wrong password",
         2,
         {reply("334 VXNlcm5hbWU6\r\n"), reply("334 UGFzc3dvcmQ6\r\n"), reply("535 bad\r\n")},
         false,
         {"AUTH LOGIN", user, password}},
        {"PLAIN accepted", 3, {reply("235 ok\r\n")}, true, {plain}},
        {"PLAIN refused", 3, {reply("535 bad\r\n")}, false, {plain}},
        {"CRAM-MD5 accepted",
         4,
         {reply("334 " + kRfcChallenge + "\r\n"), reply("235 ok\r\n")},
         true,
         {"AUTH CRAM-MD5", kRfcAnswer}},
        {"CRAM-MD5 refused at once", 4, {reply("504 no\r\n")}, false, {"AUTH CRAM-MD5"}},
        {"CRAM-MD5 wrong password",
         4,
         {reply("334 " + kRfcChallenge + "\r\n"), reply("535 bad\r\n")},
         false,
         {"AUTH CRAM-MD5", kRfcAnswer}},
        {"CRAM-MD5 challenge with a trailing blank",
         4,
         {reply("334 " + kRfcChallenge + " \r\n"), reply("235 ok\r\n")},
         true,
         {"AUTH CRAM-MD5", kRfcAnswer}},
        {"CRAM-MD5 challenge without its padding",
         4,
         {reply("334 PHhAeT4\r\n"), reply("235 ok\r\n")},
         true,
         {"AUTH CRAM-MD5", Base64Encode("tim " + HmacMd5Hex("tanstaaftanstaaf", "<x@y>"), 0)}},
        {"CRAM-MD5 challenge too long",
         4,
         {reply("334 " + Base64Encode(std::string(kMaxChallengeLength + 1, 'c'), 0) + "\r\n"),
          reply("501 cancelled\r\n")},
         false,
         {"AUTH CRAM-MD5", "*"}},
        {"CRAM-MD5 challenge longer than a reply line",
         4,
         {reply("334 " + Base64Encode(std::string(3000, 'c'), 0) + "\r\n"),
          reply("501 cancelled\r\n")},
         false,
         {"AUTH CRAM-MD5", "*"}},
        {"CRAM-MD5 silent server", 4, {readLine()}, false, {"AUTH CRAM-MD5"}},
        {"server gone during LOGIN",
         2,
         {reply("334 VXNlcm5hbWU6\r\n"), closeConnection()},
         false,
         {"AUTH LOGIN"}},
    };
    for (const ExchangeCase& test : cases) {
        TestLog log;
        // Each case gets a fresh server offering all three methods, so only the auth setting picks
        // the method.
        FakeSmtpServer server(greeting("250-AUTH LOGIN PLAIN CRAM-MD5") + test.script);
        std::optional<SmtpSession> session = SmtpConnect(
            server.address(), "client.test", SmtpLogin{"tim", "tanstaaftanstaaf", test.auth},
            SmtpLog::On, kShortTimeoutMs);
        EXPECT_EQ(session.has_value(), test.connected) << test.name;
        if (session)
            SmtpClose(*session);
        Lines received = server.receivedLines();
        ASSERT_FALSE(received.empty()) << test.name;
        // EHLO is the first line in every case, so the comparison starts after it.
        received.erase(received.begin()); // EHLO
        EXPECT_EQ(received, test.received) << test.name;
        const std::string logged = log.text();
        // The log may not contain the password, the encoded user name, the encoded password or the
        // CRAM-MD5 answer.
        EXPECT_EQ(logged.find("tanstaaf"), std::string::npos) << test.name;
        EXPECT_EQ(logged.find(user), std::string::npos) << test.name;
        EXPECT_EQ(logged.find(password), std::string::npos) << test.name;
        EXPECT_EQ(logged.find(kRfcAnswer), std::string::npos) << test.name;
        // The success line is logged exactly when the connection was accepted.
        EXPECT_EQ(logged.find("Authentication successful!") != std::string::npos, test.connected)
            << test.name;
    }
}

TEST(SmtpAuthenticate, AutomaticModeWithAnEmptyPasswordNeverAuthenticates) {
    // Only EHLO and QUIT reach the server: automatic mode with an empty password sends no AUTH,
    // yet the session still opens.
    FakeSmtpServer server(greeting("250-AUTH PLAIN LOGIN CRAM-MD5") +
                          std::vector{reply("221 bye\r\n")});
    std::optional<SmtpSession> session = SmtpConnect(
        server.address(), "client.test", SmtpLogin{"ann", "", 0}, SmtpLog::Off, kShortTimeoutMs);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->authMethod(), SmtpAuthMethod::None);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::Off));
    EXPECT_EQ(server.receivedLines(), (Lines{"EHLO client.test", "QUIT"}));
}

struct UnusableCase {
    std::string name;
    std::string authLine;
    SmtpLogin login;
    std::string logged;
};

TEST(SmtpAuthenticate, UnusableMethodEndsTheConnectionWithItsText) {
    const std::vector<UnusableCase> cases = {
        {"only DIGEST-MD5 offered", "250-AUTH DIGEST-MD5", SmtpLogin{"ann", "pw", 0},
         "Authentication type not supported."},
        {"unknown setting", "250-AUTH PLAIN", SmtpLogin{"ann", "pw", 9},
         "Authentication type not supported."},
        {"explicit method without password", "250-AUTH PLAIN", SmtpLogin{"ann", "", 3},
         "No user name or password supplied for authentication."},
    };
    for (const UnusableCase& test : cases) {
        TestLog log;
        FakeSmtpServer server(greeting(test.authLine));
        // When no method can be used, the connection fails right after EHLO without any AUTH
        // command, and the reason is the last logged line.
        EXPECT_FALSE(
            SmtpConnect(server.address(), "client.test", test.login, SmtpLog::On, kShortTimeoutMs))
            << test.name;
        EXPECT_EQ(server.receivedLines(), (Lines{"EHLO client.test"})) << test.name;
        EXPECT_EQ(log.lines().back(), test.logged) << test.name;
    }
}

TEST(SmtpAuthenticate, LogShowsTheMethodAndTheServerAnswersButNoCredentials) {
    TestLog log;
    FakeSmtpServer server(greeting("250-AUTH CRAM-MD5") +
                          std::vector{reply("334 " + kRfcChallenge + "\r\n"), reply("235 ok\r\n")});
    std::optional<SmtpSession> session =
        SmtpConnect(server.address(), "client.test", SmtpLogin{"tim", "tanstaaftanstaaf", 0},
                    SmtpLog::On, kShortTimeoutMs);
    ASSERT_TRUE(session);
    SmtpClose(*session);
    const Lines logged = log.lines();
    ASSERT_GE(logged.size(), 5u);
    // The last six log lines hold the method, the command, the challenge, the masked answer, the
    // reply and the success line.
    EXPECT_EQ(Lines(logged.end() - 6, logged.end()),
              (Lines{"Authentication type: AUTH CRAM-MD5", "Sent: AUTH CRAM-MD5",
                     "Received: 334 " + kRfcChallenge, "Sent: ********", "Received: 235 ok",
                     "Authentication successful!"}));
}

} // namespace
} // namespace postvane
