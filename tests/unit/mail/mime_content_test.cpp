#include "mail/mime_content.h"

#include "mail/base64.h"
#include "mail/mime_attachment.h"
#include "platform/program_info.h"
#include "smtp_fake_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kDate = "Sat, 12 Dec 2026 09:30:00 +0100";

std::string xMailer() {
    return std::string("X-Mailer: PostVane ") + kProgramVersion + " (" + kWebAddress + ")";
}

Lines contentLines(const MessageContent& content) {
    Lines lines;
    forEachContentLine(content,
                       [&](std::string_view line, ContentSection) { lines.emplace_back(line); });
    return lines;
}

Lines textLines(std::string_view text) {
    Lines lines;
    forEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

Lines operator+(Lines first, const Lines& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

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

class PlainMessage : public ::testing::Test {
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
    MessageContent content(std::string_view tagText = "") const {
        return MessageContent{m_account, m_message, "bob@example.test", kDate, tagText, "", ""};
    }

    Account m_account;
    MailMessage m_message;
};

TEST_F(PlainMessage, LinesComeInTheirExactOrder) {
    EXPECT_EQ(contentLines(content()),
              (Lines{"From: \"Ann Example\" <ann@example.test>", "To: bob@example.test",
                     "Subject: Spring news", "Date: " + kDate,
                     "Content-Type: text/plain; charset=\"windows-1252\"",
                     "Content-Transfer-Encoding: 8bit", xMailer(), "X-Campaign: spring",
                     "Reply-To: news@example.test", "", "", "Hello", ".dot line", "", "last"}));
}

TEST_F(PlainMessage, EmptyNameAndSubjectLeaveTheirPartsOut) {
    m_account.FromName = "";
    m_account.Headers.clear();
    m_message.Subject = "";
    const Lines lines = contentLines(content());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
              (Lines{"From: <ann@example.test>", "To: bob@example.test", "Date: " + kDate}));
    EXPECT_EQ(lines[5], xMailer());
    EXPECT_EQ(lines[6], "");
}

TEST_F(PlainMessage, HeaderValuesNeverCarryLineBreaks) {
    m_account.FromName = "Ann \"The\" Sender\r\nBcc: all@example.test";
    m_account.Headers = {{"X-One\r\nX-Two", "v1\nv2\rv3"}};
    m_message.Subject = "Hi\r\nBcc: victim@example.test";
    m_message.ContentType = "text/plain\r\nX-Bad: 1";
    const Lines lines = contentLines(
        MessageContent{m_account, m_message, "bob@example.test\r\nCc: x@y", kDate, "", "", ""});
    EXPECT_EQ(lines[0],
              "From: \"Ann \\\"The\\\" Sender Bcc: all@example.test\" <ann@example.test>");
    EXPECT_EQ(lines[1], "To: bob@example.test Cc: x@y");
    EXPECT_EQ(lines[2], "Subject: Hi Bcc: victim@example.test");
    EXPECT_EQ(lines[4], "Content-Type: text/plain X-Bad: 1; charset=\"windows-1252\"");
    EXPECT_EQ(lines[7], "X-One X-Two: v1 v2 v3");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

// The subject, the sender name and the tag text are UTF-8 texts; they go out in
// the message's character set, like the body, or as UTF-8 when the set cannot
// hold them (nothing is dropped).
TEST_F(PlainMessage, TextsGoOutInTheMessagesCharacterSet) {
    struct Case {
        std::string characterSet;
        std::string subject;
        std::string sentSubject;
        std::string sentName;
        std::string sentTag;
    };
    const std::string name = "J\xC3\xB6rg \xE2\x80\x93 Chor";
    const std::string tag = "Gr\xC3\xBC\xC3\x9F" "e";
    const std::vector<Case> cases = {
        {"windows-1252", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xFC\xDF" "e \x80", "J\xF6rg \x96 Chor",
         "Gr\xFC\xDF" "e"},
        {"UTF-8", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", name, tag},
        {"ISO-8859-1", "\xCE\xA7\xCE\xBF\xCF\x81\xCF\x8C\xCF\x82", "\xCE\xA7\xCE\xBF\xCF\x81\xCF\x8C\xCF\x82",
         name, "Gr\xFC\xDF" "e"},
    };
    for (const Case& c : cases) {
        m_message.CharacterSet = c.characterSet;
        m_message.Subject = c.subject;
        m_account.FromName = name;
        const Lines lines = contentLines(content(tag));
        EXPECT_EQ(lines[0], "From: \"" + c.sentName + "\" <ann@example.test>") << c.characterSet;
        EXPECT_EQ(lines[2], "Subject: " + c.sentSubject) << c.characterSet;
        EXPECT_EQ(lines[lines.size() - 3], c.sentTag) << c.characterSet;
    }
}

TEST_F(PlainMessage, TagTextFollowsAfterThreeEmptyLines) {
    const Lines body = {"Hello", ".dot line", "", "last"};
    const auto tail = [&](std::string_view tag) {
        const Lines lines = contentLines(content(tag));
        return Lines(lines.begin() + 11, lines.end());
    };
    EXPECT_EQ(tail("."), body);
    EXPECT_EQ(tail(""), body);
    EXPECT_EQ(tail("x"), (body + Lines{"", "", "", "x", "", ""}));
    EXPECT_EQ(tail("Unsubscribe:\r\n.here\nnow\r\n"),
              (body + Lines{"", "", "", "Unsubscribe:", ".here", "now", "", ""}));
}

TEST(MultipartMessage, LinesComeInTheirExactOrderWithTwoAttachments) {
    Account account;
    account.FromAddr = "ann@example.test";
    MailMessage message;
    message.ContentType = "text/plain";
    message.CharacterSet = "utf-8";
    message.Body = "0123456789";                  // 10 bytes
    message.Attachments = "/a/first.bn|/b/2.txt"; // 20 bytes
    ASSERT_EQ(message.Attachments.size(), 20u);
    const std::string boundary = makeBoundary(message);
    ASSERT_EQ(boundary, "----=_NextPart_0000000A_00000014");

    std::string first(49, '\xFE');
    const std::string second = "second file\r\n";
    std::string block;
    addPartToBlock(block, boundary, attachmentPart("first.bin", first));
    addPartToBlock(block, boundary, attachmentPart("2.txt", second));
    closeBlock(block, boundary);

    const auto partLines = [](const std::string& name, const Lines& base64) {
        return Lines{"Content-Type: application/octet-stream;",
                     "        name=\"" + name + "\"",
                     "Content-transfer-encoding: base64",
                     "Content-Disposition: attachment;",
                     "        filename=\"" + name + "\"",
                     "Content-Id: " + name,
                     ""} +
               base64;
    };
    const Lines expected =
        Lines{"From: <ann@example.test>",
              "To: bob@example.test",
              "Date: " + kDate,
              "MIME-Version: 1.0",
              "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"",
              xMailer(),
              "",
              "",
              "This is a multi-part message in MIME format.",
              "",
              "",
              "--" + boundary,
              "Content-Type: text/plain;",
              "        format=flowed;",
              "        charset=\"utf-8\";",
              "        reply-type=original",
              "Content-Transfer-Encoding: 8bit",
              "",
              "",
              "0123456789",
              "",
              "",
              "",
              "tag",
              "",
              "",
              "",
              "",
              "--" + boundary} +
        partLines("first.bin",
                  {Base64Encode(first.substr(0, 48), 0), Base64Encode(first.substr(48), 0)}) +
        // The CR LF pair that opens the next boundary ends the last base64 line.
        Lines{"", "--" + boundary} + partLines("2.txt", {Base64Encode(second, 0)}) +
        Lines{"", "--" + boundary + "--"};
    const Lines lines = contentLines(
        MessageContent{account, message, "bob@example.test", kDate, "tag", boundary, block});
    EXPECT_EQ(lines, expected);
}

TEST(SendContent, GoesOutDotStuffedWithCrLfOnlyAndReportsEachLine) {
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
    message.Body = "a\r\n.b\rc\n.\r\n..\r\n";
    message.Attachments = "/x.bin";
    const std::string boundary = makeBoundary(message);
    std::string block;
    addPartToBlock(block, boundary, attachmentPart("x.bin", std::string(100, 'x')));
    closeBlock(block, boundary);

    ASSERT_TRUE(SmtpReplyOk(SmtpCommand(*session, "DATA", SmtpLog::Off), 300));
    Lines body;
    std::size_t blockLines = 0;
    sendContent(
        *session,
        MessageContent{account, message, "bob@example.test", kDate, ".tag", boundary, block},
        SmtpLog::Off, [&](std::string_view line, ContentSection section) {
            if (section == ContentSection::Body)
                body.emplace_back(line);
            if (section == ContentSection::AttachmentBlock)
                ++blockLines;
        });
    EXPECT_EQ(SmtpCommand(*session, ".", SmtpLog::Off), "250 queued");
    SmtpClose(*session);

    EXPECT_EQ(body, (Lines{"a", ".b", "c", ".", ".."}));
    EXPECT_EQ(blockLines, 15u); // 2 empty, boundary, 7 part header, 3 base64, empty, closing
    const std::string wire = server.receivedBytes();
    for (std::size_t at = 0; at < wire.size(); ++at) {
        if (wire[at] == '\r') {
            ASSERT_EQ(wire[at + 1], '\n') << "bare CR at " << at;
        }
        if (wire[at] == '\n') {
            ASSERT_EQ(wire[at - 1], '\r') << "bare LF at " << at;
        }
    }
    EXPECT_NE(wire.find("\r\n\r\na\r\n..b\r\nc\r\n..\r\n...\r\n"), std::string::npos);
    EXPECT_NE(wire.find("\r\n\r\n\r\n..tag\r\n"), std::string::npos);
    EXPECT_NE(wire.find("\r\nSubject: .starts with a dot\r\n"), std::string::npos);
    EXPECT_EQ(wire.substr(wire.size() - boundary.size() - 11), "\r\n--" + boundary + "--\r\n.\r\n");
}

} // namespace
} // namespace postvane
