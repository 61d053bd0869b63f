// The security choice of a connection and the STARTTLS exchange up to the
// handshake, against the scripted in-process peer (the handshake itself is
// tested against a real TLS server by the integration tests).
#include "mail/smtp_security.h"
#include "mail/smtp_session.h"

#include "lang/program_text.h"
#include "smtp_fake_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace postvane {
namespace {

using namespace postvane::smtptest;

// Well below kPeerWaitMs, so the client gives up before the fake server stops waiting.
constexpr int kShortTimeoutMs = 300;
const SmtpLogin kLogin{"ann", "Secret#1", 0};

// secure is the byte passed to parseServerEndpoint alongside the server text.
struct EndpointCase {
    std::string server;
    std::uint8_t secure;
    std::string host;
    int port;
    SmtpSecurity security;
};

TEST(SmtpEndpoint, PrefixOrSecureByteChooseSecurityAndDefaultPort) {
    const std::vector<EndpointCase> cases = {
        {"mail.test", 0, "mail.test", 25, SmtpSecurity::None},
        {"mail.test", 1, "mail.test", 587, SmtpSecurity::StartTls},
        {"mail.test", 2, "mail.test", 465, SmtpSecurity::ImplicitTls},
        {"mail.test", 3, "mail.test", 25, SmtpSecurity::None},
        {"mail.test", 255, "mail.test", 25, SmtpSecurity::None},
        {"mail.test:2525", 1, "mail.test", 2525, SmtpSecurity::StartTls},
        {"mail.test:0", 2, "mail.test", 465, SmtpSecurity::ImplicitTls},
        {"mail.test:abc", 1, "mail.test", 587, SmtpSecurity::StartTls},
        {"smtps://mail.test", 0, "mail.test", 465, SmtpSecurity::ImplicitTls},
        {"SMTPS://mail.test:4650", 1, "mail.test", 4650, SmtpSecurity::ImplicitTls},
        {"smtp+starttls://mail.test", 0, "mail.test", 587, SmtpSecurity::StartTls},
        {"smtp+starttls://mail.test:25", 2, "mail.test", 25, SmtpSecurity::StartTls},
        {"smtp+starttls://mail.test:70000", 2, "mail.test", -1, SmtpSecurity::StartTls},
        {"smtp://mail.test", 0, "smtp", 25, SmtpSecurity::None},
    };
    for (const EndpointCase& test : cases) {
        const SmtpEndpoint endpoint = parseServerEndpoint(test.server, test.secure);
        EXPECT_EQ(endpoint.host, test.host) << test.server;
        EXPECT_EQ(endpoint.port, test.port) << test.server;
        EXPECT_EQ(endpoint.security, test.security) << test.server;
    }
}

TEST(SmtpEndpoint, OnlyAPrefixChoosesSecurityForThePage) {
    EXPECT_EQ(serverTextSecurity("smtps://a.test"), SmtpSecurity::ImplicitTls);
    EXPECT_EQ(serverTextSecurity("Smtp+StartTLS://a.test:25"), SmtpSecurity::StartTls);
    EXPECT_EQ(serverTextSecurity("a.test:465"), std::nullopt);
    EXPECT_EQ(serverTextSecurity("smtps:/a.test"), std::nullopt);
}

TEST(SmtpEndpoint, ThePageFollowsAPrefixAndKeepsItsChoiceOtherwise) {
    const struct {
        const char* server;
        int choice;
        int expected;
    } cases[] = {
        {"smtps://a.test", 1, 3},       {"smtp+starttls://a.test", 3, 2},
        {"smtp://a.test", 3, 3},        {"a.test:465", 2, 2},
        {"a.test", 3, 3},               {"smtps:/a.test", 1, 1},
    };
    for (const auto& each : cases)
        EXPECT_EQ(securityChoiceFor(each.server, each.choice), each.expected) << each.server;
}

// textKey names the ProgramText message expected in the failure. linesSent lists every line the
// server received.
struct Refusal {
    std::string name;
    std::vector<ScriptStep> script;
    std::string textKey;
    std::vector<std::string> linesSent;
};

// Fills the "server" placeholder of that message with the server's address text.
std::string withServer(const char* key, const std::string& server) {
    return replacePlaceholder(ProgramText(key), "server", server);
}

// Every refusal ends the connection before a login or an address is sent.
TEST(SmtpStartTls, RefusedBeforeAnyLoginOrAddress) {
    // Even a HELO-only greeting gets EHLO here, unlike a plain connection. Extra data after the
    // 220 answer to STARTTLS is refused as ERR_TLSINJECT.
    const std::vector<Refusal> cases = {
        {"not offered",
         {send("220 x ESMTP\r\n"), reply("250-x\r\n250-AUTH PLAIN\r\n250 SIZE 100\r\n")},
         "ERR_TLSNOSTART",
         {"EHLO client.test"}},
        {"HELO-only greeting still gets EHLO",
         {send("220 old server\r\n"), reply("250 x\r\n")},
         "ERR_TLSNOSTART",
         {"EHLO client.test"}},
        {"454 answer",
         {send("220 x ESMTP\r\n"), reply("250-x\r\n250 STARTTLS\r\n"),
          reply("454 TLS not available due to temporary reason\r\n")},
         "ERR_TLSREFUSED",
         {"EHLO client.test", "STARTTLS"}},
        {"forged reply after the 220",
         {send("220 x ESMTP\r\n"), reply("250-x\r\n250 STARTTLS\r\n"),
          reply("220 ready\r\n250 forged AUTH answer\r\n")},
         "ERR_TLSINJECT",
         {"EHLO client.test", "STARTTLS"}},
    };
    for (const Refusal& test : cases) {
        FakeSmtpServer server(test.script);
        // Secure byte 1 requests STARTTLS, and transport.failure receives the failure text.
        SmtpTransport transport{1, nullptr, {}};
        const auto session =
            SmtpConnect(server.address(), "client.test", kLogin, SmtpLog::Off, transport, kShortTimeoutMs);
        EXPECT_FALSE(session) << test.name;
        // The text up to its first placeholder left (the server's answer).
        const std::string expected = withServer(test.textKey.c_str(), server.address());
        // If the message has no "%", find returns npos and the whole text is compared.
        EXPECT_EQ(transport.failure.substr(0, expected.find('%')), expected.substr(0, expected.find('%')))
            << test.name;
        // No AUTH, MAIL or other line follows STARTTLS in any case.
        EXPECT_EQ(server.receivedLines(), test.linesSent) << test.name;
    }
}

TEST(SmtpStartTls, RefusalNamesTheServerAnswer) {
    FakeSmtpServer server({send("220 x ESMTP\r\n"), reply("250-x\r\n250 STARTTLS\r\n"),
                           reply("454 TLS not available\r\n")});
    SmtpTransport transport{1, nullptr, {}};
    EXPECT_FALSE(SmtpConnect(server.address(), "c.test", kLogin, SmtpLog::Off, transport, kShortTimeoutMs));
    EXPECT_NE(transport.failure.find("454 TLS not available"), std::string::npos) << transport.failure;
}

TEST(SmtpStartTls, SilentServerTimesOutDuringTheHandshake) {
    // After "220 go ahead" the server stays silent for three client time-outs, so the client's
    // handshake gives up first.
    FakeSmtpServer server({send("220 x ESMTP\r\n"), reply("250-x\r\n250 STARTTLS\r\n"),
                           reply("220 go ahead\r\n"), pause(kShortTimeoutMs * 3)});
    SmtpTransport transport{1, nullptr, {}};
    EXPECT_FALSE(SmtpConnect(server.address(), "c.test", kLogin, SmtpLog::Off, transport, kShortTimeoutMs));
    EXPECT_EQ(transport.failure,
              withServer("ERR_TLSTIMEOUT", server.address()));
}

TEST(SmtpImplicitTls, PlainServerFailsTheHandshakeWithoutSendingALine) {
    FakeSmtpServer server({send("220 x ESMTP\r\n"), pause(kShortTimeoutMs)});
    // Secure byte 2 requests implicit TLS, so the plain 220 greeting cannot complete a handshake.
    SmtpTransport transport{2, nullptr, {}};
    EXPECT_FALSE(SmtpConnect(server.address(), "c.test", kLogin, SmtpLog::Off, transport, kShortTimeoutMs));
    // rfind with position 0 tests only whether the failure text starts with the handshake message.
    EXPECT_EQ(transport.failure.rfind("The TLS handshake with " + server.address() + " failed: ", 0), 0u)
        << transport.failure;
    const std::string bytes = server.receivedBytes();
    // Nothing is sent in the clear before the handshake: no EHLO line and no user name.
    EXPECT_EQ(bytes.find("EHLO"), std::string::npos);
    EXPECT_EQ(bytes.find("ann"), std::string::npos);
}

TEST(SmtpSecureByte, UnknownValueConnectsPlainAsBefore) {
    FakeSmtpServer server({send("220 x ESMTP\r\n"), reply("250 x\r\n"), reply("221 bye\r\n")});
    // Byte 7 is unknown and, as in the endpoint table, means a plain connection. No failure text
    // is set.
    SmtpTransport transport{7, nullptr, {}};
    auto session = SmtpConnect(server.address(), "c.test", SmtpLogin{"", "", 1}, SmtpLog::Off,
                               transport, kShortTimeoutMs);
    ASSERT_TRUE(session);
    EXPECT_TRUE(SmtpQuit(*session, SmtpLog::Off));
    EXPECT_EQ(server.receivedLines(), (std::vector<std::string>{"EHLO c.test", "QUIT"}));
    EXPECT_TRUE(transport.failure.empty());
}

} // namespace
} // namespace postvane
