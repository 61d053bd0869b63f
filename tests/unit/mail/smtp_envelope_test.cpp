// The envelope sent as one group: the server reads every command before it answers
// any (a client waiting for a reply in between would stall the script), the replies
// are matched to their commands in order, and the log shows the wire's order.
#include "mail/smtp_envelope.h"

#include "mail/inet_text.h"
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

// SmtpConnect's timeout in milliseconds, short so that a missing reply ends a case quickly.
constexpr int kShortTimeoutMs = 300;
const std::string kGreeting = "220 fake ESMTP\r\n";
// Offers PIPELINING, so smtpPipelining is true for sessions greeted with this reply.
const std::string kHello = "250-fake.test\r\n250-PIPELINING\r\n250 8BITMIME\r\n";
// Built with reset false; tests set reset to true to put an RSET in front.
const SmtpEnvelope kEnvelope{false, "MAIL FROM:<ann@example.org>", "RCPT TO:<bob@example.net>"};

std::optional<SmtpSession> connectTo(FakeSmtpServer& server, SmtpLog log = SmtpLog::Off) {
    // An empty user name in automatic mode sends no AUTH, so the server sees only EHLO before the
    // envelope.
    return SmtpConnect(server.address(), "client.test", SmtpLogin{"", "", 0}, log, kShortTimeoutMs);
}

// The script of a server that reads the whole group, then answers with `replies`
// (in one piece or several), then reads what follows.
std::vector<ScriptStep> groupScript(bool reset, std::vector<ScriptStep> replies) {
    std::vector<ScriptStep> script = {send(kGreeting), reply(kHello)};
    // Three reads for MAIL, RCPT and DATA, or four with RSET in front; every reply step comes
    // after them.
    for (int line = 0; line < (reset ? 4 : 3); ++line)
        script.push_back(readLine());
    script.insert(script.end(), replies.begin(), replies.end());
    return script;
}

struct GroupCase {
    const char* what;
    bool reset;
    std::vector<ScriptStep> replies;
    // Empty for reset when no RSET is sent.
    std::vector<std::string> expected; // reset, mail, rcpt, data
    // The first refused step, if any.
    std::optional<EnvelopeStep> refusal;
    // Every line the server received, EHLO included.
    Lines sent;
};

TEST(SmtpEnvelopeGroup, RepliesAreMatchedToTheirCommandsInOrder) {
    const std::string noResponse = InetText(kInetNoResponse);
    const Lines envelope = {"EHLO client.test", "MAIL FROM:<ann@example.org>",
                            "RCPT TO:<bob@example.net>", "DATA"};
    // Replies split across reads must be joined, and a multi-line reply keeps its inner CRLF. A
    // refused MAIL is the first refusal even though later commands fail too. A refused RCPT
    // followed by 354 makes the client send a lone dot. When the server closes, the missing
    // replies hold the no-response text and the first of them counts as refused.
    const std::vector<GroupCase> cases = {
        {"all accepted, in one piece", false,
         {send("250 sender ok\r\n250 rcpt ok\r\n354 go ahead\r\n")},
         {"", "250 sender ok", "250 rcpt ok", "354 go ahead"}, std::nullopt, envelope},
        {"split across reads, inside a line and inside a multi-line reply", false,
         {send("250 sen"), pause(40), send("der ok\r\n250-rcpt\r\n"), pause(40),
          send("250 ok\r\n354 "), pause(40), send("go\r\n")},
         {"", "250 sender ok", "250-rcpt\r\n250 ok", "354 go"}, std::nullopt, envelope},
        {"RSET in front after a failed transaction", true,
         {send("250 reset\r\n250 sender ok\r\n250 rcpt ok\r\n354 go\r\n")},
         {"250 reset", "250 sender ok", "250 rcpt ok", "354 go"}, std::nullopt,
         {"EHLO client.test", "RSET", "MAIL FROM:<ann@example.org>", "RCPT TO:<bob@example.net>",
          "DATA"}},
        {"refused MAIL: the later refusals follow from it", false,
         {send("550 sender refused\r\n503 need MAIL\r\n503 need RCPT\r\n")},
         {"", "550 sender refused", "503 need MAIL", "503 need RCPT"}, EnvelopeStep::Mail,
         envelope},
        {"refused RCPT, DATA refused by the server", false,
         {send("250 ok\r\n550 no such user\r\n554 no valid recipients\r\n")},
         {"", "250 ok", "550 no such user", "554 no valid recipients"}, EnvelopeStep::Rcpt,
         envelope},
        {"refused RCPT, DATA accepted anyway: a lone dot ends the empty message", false,
         {send("250 ok\r\n450 greylisted\r\n354 go\r\n"), reply("554 no recipients\r\n")},
         {"", "250 ok", "450 greylisted", "354 go"}, EnvelopeStep::Rcpt,
         {"EHLO client.test", "MAIL FROM:<ann@example.org>", "RCPT TO:<bob@example.net>", "DATA",
          "."}},
        {"refused DATA", false, {send("250 ok\r\n250 ok\r\n451 local error\r\n")},
         {"", "250 ok", "250 ok", "451 local error"}, EnvelopeStep::Data, envelope},
        {"server gone after the first reply: the rest are not waited for", false,
         {send("250 ok\r\n"), closeConnection()},
         {"", "250 ok", noResponse, noResponse}, EnvelopeStep::Rcpt, envelope},
    };
    for (const GroupCase& c : cases) {
        FakeSmtpServer server(groupScript(c.reset, c.replies));
        std::optional<SmtpSession> session = connectTo(server);
        ASSERT_TRUE(session) << c.what;
        ASSERT_TRUE(smtpPipelining(*session)) << c.what;
        // A copy of kEnvelope, so setting reset leaves the shared constant unchanged.
        SmtpEnvelope envelope = kEnvelope;
        envelope.reset = c.reset;
        const EnvelopeReplies replies = sendEnvelopeGroup(*session, envelope, SmtpLog::Off);
        EXPECT_EQ((std::vector<std::string>{replies.reset, replies.mail, replies.rcpt, replies.data}),
                  c.expected)
            << c.what;
        EXPECT_EQ(replies.firstRefusal(), c.refusal) << c.what;
        // replyMissing is expected exactly when the DATA slot holds the no-response text.
        EXPECT_EQ(replies.replyMissing, c.expected.back() == noResponse) << c.what;
        SmtpClose(*session);
        EXPECT_EQ(server.receivedLines(), c.sent) << c.what;
    }
}

TEST(SmtpEnvelopeGroup, TheLogShowsTheCommandsAsWrittenThenTheReplies) {
    TestLog log;
    FakeSmtpServer server(
        groupScript(true, {send("250 reset\r\n250 ok\r\n550 no such user\r\n354 go\r\n"),
                           reply("554 no recipients\r\n")}));
    std::optional<SmtpSession> session = connectTo(server, SmtpLog::On);
    ASSERT_TRUE(session);
    SmtpEnvelope envelope = kEnvelope;
    envelope.reset = true;
    (void)sendEnvelopeGroup(*session, envelope, SmtpLog::On);
    SmtpClose(*session);
    Lines lines = log.lines();
    ASSERT_GE(lines.size(), 10u);
    // Keeps the last ten lines: the envelope and what followed it.
    lines.erase(lines.begin(), lines.end() - 10);
    // All four commands are logged before the first reply, as they went out together.
    EXPECT_EQ(lines, (Lines{"Sent: RSET", "Sent: MAIL FROM:<ann@example.org>",
                            "Sent: RCPT TO:<bob@example.net>", "Sent: DATA", "Received: 250 reset",
                            "Received: 250 ok", "Received: 550 no such user", "Received: 354 go",
                            "Sent: .", "Received: 554 no recipients"}));
}

TEST(SmtpEnvelopeGroup, PipeliningIsUsedOnlyWhenOffered) {
    // PIPELINING must appear as a whole keyword; a line reading PIPELINING-NOT does not count.
    for (const auto& [hello, offered] : std::vector<std::pair<std::string, bool>>{
             {kHello, true},
             {"250-fake.test\r\n250 8BITMIME\r\n", false},
             {"250-fake.test\r\n250 PIPELINING-NOT\r\n", false}}) {
        // The script only greets and answers EHLO, which is enough to read the offered extensions.
        FakeSmtpServer server({send(kGreeting), reply(hello)});
        std::optional<SmtpSession> session = connectTo(server);
        ASSERT_TRUE(session);
        EXPECT_EQ(smtpPipelining(*session), offered) << hello;
        SmtpClose(*session);
    }
}

} // namespace
} // namespace postvane
