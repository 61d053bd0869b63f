/*
 * Tests how a message is composed and sent: splitting text into lines, the header fields and their
 * order, the transfer encoding chosen for the body, injection and folding in headers, unsubscribe
 * fields, the tag text, HTML and attachment multiparts, Message-IDs, and the dot-stuffed CRLF
 * stream sent to a fake SMTP server. The Composition fixture fills an account and a message.
 * composeBody builds the body and its content fields, and composeHeader takes that body to build
 * the header lines. forEachContentLine then walks header and body, so the tests compare plain line
 * lists.
 */
#include "mail/mime_content.h"

#include "mail/mime_attachment.h"
#include "mail/mime_encoding.h"
#include "platform/program_info.h"
#include "smtp_fake_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace postvane {
namespace {

using Lines = std::vector<std::string>;

// A fixed date and Message-ID let header lines be compared exactly.
const std::string kDate = "Sat, 12 Dec 2026 09:30:00 +0100";
const std::string kMessageId = "<abc.1@example.test>";

// Built from the program's version and web address constants, so the expected X-Mailer line
// follows them.
std::string xMailer() {
    return std::string("X-Mailer: PostVane ") + kProgramVersion + " (" + kWebAddress + ")";
}

// Collects every line the walk produces, header and body alike; the section each line belongs to
// is ignored here.
Lines contentLines(const std::vector<std::string>& header, std::string_view body) {
    Lines lines;
    forEachContentLine(header, body,
                       [&](std::string_view line, ContentSection) { lines.emplace_back(line); });
    return lines;
}

Lines textLines(std::string_view text) {
    Lines lines;
    forEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// A lone CR or a lone LF ends a line just as CRLF does, so "\n\r" is two breaks with an empty line
// between. A final break adds no empty line, and empty text gives no lines at all.
TEST(ForEachTextLine, CrLfLoneCrAndLoneLfAllEndALine) {
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"a\r\n.b\r\nc", {"a", ".b", "c"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"\r\n", {""}},
        {".", {"."}},
        {"", {}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(textLines(text), lines) << ::testing::PrintToString(text);
}

class Composition : public ::testing::Test {
protected:
    void SetUp() override {
        m_account.FromAddr = "ann@example.test";
        m_account.FromName = "Ann Example";
        m_account.Headers = {{"X-Campaign", "spring"}, {"Reply-To", "news@example.test"}};
        m_message.Subject = "Spring news";
        m_message.ContentType = "text/plain";
        m_message.CharacterSet = "windows-1252";
        m_message.Body = "Hello\r\n.dot line\r\n\r\nlast\r\n";
    }
    // Builds the header lines for one destination. The body is passed in because its content
    // fields go into the header.
    Lines header(const MessageBody& body, std::string_view destination = "bob@example.test") {
        return composeHeader(
            HeaderInput{m_account, m_message, destination, kDate, kMessageId, body});
    }
    // Composes the body without attachments, then the header, and returns header and body as one
    // list of lines.
    Lines lines(std::string_view tagText = "", bool eightBitMime = true) {
        const MessageBody body = composeBody(m_message, tagText, {}, eightBitMime);
        return contentLines(header(body), body.text);
    }

    Account m_account;
    MailMessage m_message;
};

// The order is From, To, Subject, Date, Message-ID, MIME-Version, the body's content fields,
// X-Mailer, then the account's headers as given. The ".dot line" appears unstuffed, because
// stuffing only happens on the wire.
TEST_F(Composition, PlainMessageLinesComeInTheirExactOrder) {
    EXPECT_EQ(lines(), (Lines{"From: \"Ann Example\" <ann@example.test>", "To: bob@example.test",
                              "Subject: Spring news", "Date: " + kDate,
                              "Message-ID: " + kMessageId, "MIME-Version: 1.0",
                              "Content-Type: text/plain; charset=\"windows-1252\"",
                              "Content-Transfer-Encoding: 7bit", xMailer(), "X-Campaign: spring",
                              "Reply-To: news@example.test", "", "Hello", ".dot line", "",
                              "last"}));
}

// With no name, From holds only the angle address, and with no subject the Subject field is
// absent, so Date moves up to third place.
TEST_F(Composition, EmptyNameAndSubjectLeaveTheirPartsOut) {
    m_account.FromName = "";
    m_account.Headers.clear();
    m_message.Subject = "";
    const Lines all = lines();
    EXPECT_EQ(Lines(all.begin(), all.begin() + 3),
              (Lines{"From: <ann@example.test>", "To: bob@example.test", "Date: " + kDate}));
}

struct EncodingCase {
    const char* name;
    std::string body;
    bool eightBitMime;
    const char* encoding;
    bool needsEightBit;
};

// ASCII stays 7bit. 8-bit bytes go out as 8bit only when the server offers 8BITMIME, and as
// quoted-printable otherwise. A 1500-character line or a NUL forces quoted-printable even with
// 8BITMIME, while 998 characters still passes as 7bit.
TEST_F(Composition, TransferEncodingFollowsTheContentAndTheServer) {
    const std::string longLine(1500, 'x');
    const std::vector<EncodingCase> cases = {
        {"ascii", "plain\r\ntext\r\n", true, "7bit", false},
        {"ascii, no 8BITMIME", "plain\r\ntext\r\n", false, "7bit", false},
        {"8-bit", "Gr\xfc\xdf" "e\r\n", true, "8bit", true},
        {"8-bit, no 8BITMIME", "Gr\xfc\xdf" "e\r\n", false, "quoted-printable", false},
        {"long line", longLine + "\r\n", true, "quoted-printable", false},
        {"998 is still fine", std::string(998, 'y'), true, "7bit", false},
        {"NUL", std::string("a\0b", 3), true, "quoted-printable", false},
    };
    for (const EncodingCase& test : cases) {
        m_message.Body = test.body;
        const MessageBody body = composeBody(m_message, "", {}, test.eightBitMime);
        EXPECT_EQ(body.contentFields.back(),
                  std::string("Content-Transfer-Encoding: ") + test.encoding)
            << test.name;
        EXPECT_EQ(body.eightBit, test.needsEightBit) << test.name;
        // Whatever encoding is chosen, every body line stays within 998 characters, and a body
        // that needs no 8-bit transport must be all ASCII.
        for (const std::string& line : textLines(body.text)) {
            EXPECT_LE(line.size(), 998u) << test.name;
            if (!test.needsEightBit) {
                EXPECT_TRUE(isAscii(line)) << test.name;
            }
        }
    }
}

// CR and LF in the name, in a header value, in the subject and in the destination must never start
// a new field. Non-ASCII values become UTF-8 encoded words.
TEST_F(Composition, HeaderIsAsciiFoldedAndFreeOfInjectedLines) {
    m_account.FromName = "Ann \"The\" Sender\r\nBcc: all@example.test";
    m_account.Headers = {{"X-Note", "v1\nv2\rv3 caf\xc3\xa9"},
                         {"X-Long", std::string(30, 'a') + " " + std::string(30, 'b') + " " +
                                        std::string(30, 'c')}};
    m_message.Subject = "Gr\xc3\xbc\xc3\x9f" "e \xF0\x9F\x98\x80 and a long subject that must be "
                        "folded before the line gets too long\r\nBcc: victim@example.test";
    const MessageBody body = composeBody(m_message, "", {}, true);
    const Lines fields = header(body, "bob@example.test\r\nCc: x@y");
    // Inside the quoted display name the quotes are backslash-escaped and the CRLF becomes one
    // blank.
    EXPECT_EQ(fields[0],
              "From: \"Ann \\\"The\\\" Sender Bcc: all@example.test\" <ann@example.test>");
    EXPECT_EQ(fields[1], "To: bob@example.test Cc: x@y");
    EXPECT_EQ(fields[2].rfind("Subject: =?UTF-8?B?", 0), 0u) << fields[2];
    // An empty body makes the walk cover only the header. Each line as written must be ASCII, at
    // most 78 characters, and must not begin with Bcc.
    for (const std::string& line : contentLines(fields, "")) {
        EXPECT_TRUE(isAscii(line)) << line;
        EXPECT_LE(line.size(), 78u) << line;
        EXPECT_EQ(line.rfind("Bcc", 0), std::string::npos) << line;
    }
    // From through X-Mailer fill indices 0 to 8, and the folded subject still counts as one entry,
    // so index 9 is the first account header. The long X-Long value is then folded at a blank, not
    // cut.
    EXPECT_EQ(fields[9].rfind("X-Note: =?UTF-8?B?", 0), 0u) << fields[9];
    EXPECT_NE(fields[10].find("\r\n "), std::string::npos) << "folded at a blank";
}

// When the subject's bytes fit the message's character set, the encoded word names that set
// instead of UTF-8.
TEST_F(Composition, Latin1SubjectIsEncodedInTheMessageCharacterSet) {
    m_message.Subject = "Caf\xe9 news";
    m_message.CharacterSet = "ISO-8859-1";
    const Lines fields = header(composeBody(m_message, "", {}, true));
    EXPECT_EQ(fields[2], "Subject: =?ISO-8859-1?B?Q2Fm6SBuZXdz?=");
}

// Account headers for fields the program writes itself are dropped, case-insensitively, as
// "message-id" shows. Only X-Kept survives, which gives nine program fields plus one.
TEST_F(Composition, HeadersTheProgramWritesCannotBeAddedTwice) {
    m_account.Headers = {{"Subject", "x"}, {"message-id", "<x@y>"}, {"Content-Type", "x/y"},
                         {"List-Unsubscribe", "<x>"}, {"DKIM-Signature", "v=1"},
                         {"X-Kept", "yes"}};
    const Lines fields = header(composeBody(m_message, "", {}, true));
    EXPECT_EQ(fields.back(), "X-Kept: yes");
    EXPECT_EQ(fields.size(), 10u);
}

// With both a URL and an address, List-Unsubscribe lists both and a one-click Post field follows.
// With only the address the Post field is left out, so X-Campaign moves to index 10. Only https
// URLs without blanks or '>' are accepted.
TEST_F(Composition, UnsubscribeHeadersCarryUrlAndAddress) {
    m_account.Mailing.UnsubscribeUrl = "https://example.test/u?id=1";
    m_account.Mailing.UnsubscribeMail = "leave@example.test";
    Lines fields = header(composeBody(m_message, "", {}, true));
    EXPECT_EQ(fields[9],
              "List-Unsubscribe: <https://example.test/u?id=1>, <mailto:leave@example.test>");
    EXPECT_EQ(fields[10], "List-Unsubscribe-Post: List-Unsubscribe=One-Click");
    m_account.Mailing.UnsubscribeUrl.clear();
    fields = header(composeBody(m_message, "", {}, true));
    EXPECT_EQ(fields[9], "List-Unsubscribe: <mailto:leave@example.test>");
    EXPECT_EQ(fields[10], "X-Campaign: spring") << "no one-click without a URL";
    EXPECT_TRUE(isUnsubscribeUrl("https://example.test/u"));
    EXPECT_FALSE(isUnsubscribeUrl("http://example.test/u"));
    EXPECT_FALSE(isUnsubscribeUrl("https://example.test/a b"));
    EXPECT_FALSE(isUnsubscribeUrl("https://example.test/>x"));
}

// Body lines start at index 12: nine program fields, two account headers and the blank line. A tag
// of "." or "" adds nothing, while any other tag follows three empty lines and is itself followed
// by two.
TEST_F(Composition, TagTextFollowsAfterThreeEmptyLines) {
    const Lines body = {"Hello", ".dot line", "", "last"};
    const auto tail = [&](std::string_view tag) {
        const Lines all = lines(tag);
        return Lines(all.begin() + 12, all.end());
    };
    EXPECT_EQ(tail("."), body);
    EXPECT_EQ(tail(""), body);
    Lines expected = body;
    for (const char* line : {"", "", "", "x", "", ""})
        expected.emplace_back(line);
    EXPECT_EQ(tail("x"), expected);
}

// HTML goes out as multipart/alternative with one content field. The plain part comes first, made
// from the HTML with each link target in parentheses after its text. In the HTML part the tag text
// goes into a paragraph before </body>, not after </html>.
TEST_F(Composition, HtmlGoesOutAsAlternativeWithTheTagTextInside) {
    m_message.ContentType = "text/html";
    m_message.CharacterSet = "utf-8";
    m_message.Body = "<html><body><p>Hello <a href=\"https://example.test/x\">here</a></p>"
                     "</body></html>";
    const MessageBody body = composeBody(m_message, "Sent by us", {}, true);
    ASSERT_EQ(body.contentFields.size(), 1u);
    EXPECT_EQ(body.contentFields[0].rfind("Content-Type: multipart/alternative;\r\n boundary=", 0),
              0u);
    const std::size_t plain = body.text.find("Content-Type: text/plain; charset=\"utf-8\"");
    const std::size_t html = body.text.find("Content-Type: text/html; charset=\"utf-8\"");
    ASSERT_NE(plain, std::string::npos);
    ASSERT_NE(html, std::string::npos);
    EXPECT_LT(plain, html);
    EXPECT_NE(body.text.find("Hello here (https://example.test/x)"), std::string::npos);
    EXPECT_NE(body.text.find("<p>Sent by us</p>\r\n</body></html>"), std::string::npos);
    EXPECT_EQ(body.text.find("</html>\r\nSent"), std::string::npos);
}

// Bytes without any signature a content sniffer knows.
std::string noiseBytes() {
    // The seed is fixed, so the same 600 bytes come out on every run; each byte is bits 16 to 23
    // of the 31-bit state.
    std::string bytes;
    std::uint32_t state = 12345;
    for (int count = 0; count < 600; ++count) {
        state = (state * 1103515245u + 12345u) & 0x7fffffffu;
        bytes.push_back(char((state >> 16) & 255));
    }
    return bytes;
}

// The boundary is read back from its field as the 37 characters after boundary=". The text part
// opens the body, each attachment follows its own boundary line in order, and the boundary with a
// trailing -- closes the body.
TEST_F(Composition, AttachmentsMakeAMixedMessageWithTheTextFirst) {
    const std::vector<std::string> parts = {attachmentPart("a.bin", noiseBytes()),
                                            attachmentPart("b.txt", "text\r\n")};
    const MessageBody body = composeBody(m_message, "", parts, true);
    const std::string& field = body.contentFields[0];
    const std::string boundary = field.substr(field.find("boundary=\"") + 10, 37);
    EXPECT_EQ(field, "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"");
    const Lines all = textLines(body.text);
    EXPECT_EQ(all[1], "--" + boundary);
    EXPECT_EQ(all[2], "Content-Type: text/plain; charset=\"windows-1252\"");
    EXPECT_EQ(all.back(), "--" + boundary + "--");
    // The body begins with CRLF and the text part's boundary, so starting the search at 1 skips
    // that match and lands on the first attachment.
    const std::size_t first = body.text.find("\r\n--" + boundary + "\r\nContent-Type: ", 1);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(body.text.find("; name=\"a.bin\"\r\n", first), std::string::npos)
        << body.text.substr(first, 200);
    EXPECT_NE(body.text.find("\r\n--" + boundary + "\r\nContent-Type: text/plain; name=\"b.txt\""),
              std::string::npos);
    // Each call yields a fresh boundary, so a later one differs from the one used here.
    EXPECT_NE(makeBoundary(), boundary);
}

// Two calls for the same sender give different ids. The domain is lowercased, and an address
// without @ falls back to a fixed .invalid domain.
TEST(MessageId, IsNewForEveryCopyAndNamesTheSenderDomain) {
    const std::string first = makeMessageId("ann@Example.TEST");
    const std::string second = makeMessageId("ann@Example.TEST");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.front(), '<');
    EXPECT_TRUE(first.ends_with("@example.test>")) << first;
    EXPECT_TRUE(makeMessageId("broken").ends_with("@postvane.invalid>"));
}

// The server script is a greeting, a 250 for the connect's own command, 354 for DATA, then it
// reads the data and answers 250.
TEST(SendContent, GoesOutDotStuffedWithCrLfOnly) {
    using namespace postvane::smtptest;
    FakeSmtpServer server({send("220 ESMTP\r\n"), reply("250 ok\r\n"), reply("354 go\r\n"),
                           readData(), send("250 queued\r\n")});
    std::optional<SmtpSession> session =
        SmtpConnect(server.address(), "client.test", SmtpLogin{}, SmtpLog::Off, 300);
    ASSERT_TRUE(session);

    Account account;
    account.FromAddr = "ann@example.test";
    MailMessage message;
    message.Subject = ".starts with a dot";
    message.ContentType = "text/plain";
    message.CharacterSet = "utf-8";
    // The body mixes a lone CR, a lone LF, and lines that are dots or start with one, so both
    // line-end repair and dot stuffing are exercised.
    message.Body = "a\r\n.b\rc\n.\r\n..\r\nFrom here\r\n";
    const MessageBody body = composeBody(message, ".tag", {}, true);
    const Lines header = composeHeader(
        HeaderInput{account, message, "bob@example.test", kDate, kMessageId, body});

    ASSERT_TRUE(SmtpReplyOk(SmtpCommand(*session, "DATA", SmtpLog::Off), 300));
    Lines sentBody;
    // The callback sees each line before stuffing, which is why ".", ".." and ".tag" show up
    // unchanged; only body lines are kept.
    sendContent(*session, header, body.text, SmtpLog::Off,
                [&](std::string_view line, ContentSection section) {
                    if (section == ContentSection::Body)
                        sentBody.emplace_back(line);
                });
    // The ending dot is sent as its own command, and "250 queued" confirms that the server saw the
    // data end there.
    EXPECT_EQ(SmtpCommand(*session, ".", SmtpLog::Off), "250 queued");
    SmtpClose(*session);

    // ".tag" is sent because it is more than a single dot; it comes after three empty lines and is
    // followed by two.
    EXPECT_EQ(sentBody, (Lines{"a", ".b", "c", ".", "..", "From here", "", "", "", ".tag", "", ""}));
    const std::string wire = server.receivedBytes();
    // Every CR on the wire must be followed by LF, and every LF must follow a CR.
    for (std::size_t at = 0; at < wire.size(); ++at) {
        if (wire[at] == '\r') {
            ASSERT_EQ(wire[at + 1], '\n') << "bare CR at " << at;
        }
        if (wire[at] == '\n') {
            ASSERT_EQ(wire[at - 1], '\r') << "bare LF at " << at;
        }
    }
    // Each line starting with a dot gets one more dot: ".b" becomes "..b", "." becomes ".." and
    // ".." becomes "...", while "From here" is left as it is.
    EXPECT_NE(wire.find("\r\n\r\na\r\n..b\r\nc\r\n..\r\n...\r\nFrom here\r\n"), std::string::npos);
    EXPECT_NE(wire.find("\r\n\r\n\r\n..tag\r\n"), std::string::npos);
    // The subject's dot is not at the start of a line, so the header line goes out exactly as
    // composed.
    EXPECT_NE(wire.find("\r\nSubject: .starts with a dot\r\n"), std::string::npos);
}

} // namespace
} // namespace postvane
