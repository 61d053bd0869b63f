// What the message editor does to the data: the new-message template, reading a
// body file, and storing the edited message.
#include "data/message_editing.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace postvane {
namespace {

using testing::ScratchFolder;

TEST(MessageEditing, ContentTypes) {
    EXPECT_TRUE(isHtmlContentType("text/html"));
    EXPECT_TRUE(isHtmlContentType("TEXT/HTML"));
    EXPECT_FALSE(isHtmlContentType("text/plain"));
    EXPECT_FALSE(isHtmlContentType("text/enriched"));
    EXPECT_FALSE(isHtmlContentType("text/html; charset=x"));
    EXPECT_FALSE(isHtmlContentType(""));
    EXPECT_STREQ(contentTypeFor(true), "text/html");
    EXPECT_STREQ(contentTypeFor(false), "text/plain");
}

TEST(MessageEditing, NewMessageFromTheSettings) {
    ScratchFolder folder;
    const std::string body = std::string("<html>\r\n<p>Hello</p>\r\n</html>\r\n");
    const struct {
        std::string templatePath;
        std::uint8_t contentType;
        const char* characterSet;
        std::string body;
        const char* type;
    } cases[] = {
        {folder.write("template.htm", body), 2, "UTF-8", body, "text/html"},
        {"", 1, "ISO-8859-1", "", "text/plain"},
        {folder.file("missing.htm"), 2, "ISO-8859-2", "", "text/html"},
        {folder.path(), 0, "Shift_JIS", "", "text/plain"}, // a folder cannot be read
    };
    for (const auto& test : cases) {
        ProgramSettings settings;
        settings.messageTemplate = test.templatePath;
        settings.contentType = test.contentType;
        settings.characterSet = test.characterSet;
        const MailMessage draft = newMessageDraft(settings);
        EXPECT_EQ(draft.Subject.view(), "");
        EXPECT_EQ(draft.Body, test.body) << test.templatePath;
        EXPECT_EQ(draft.ContentType.view(), test.type);
        EXPECT_EQ(draft.CharacterSet.view(), test.characterSet);
        EXPECT_EQ(draft.Attachments, "");
        EXPECT_TRUE(draft.LastSent.isZero());
    }
}

TEST(MessageEditing, BodyFilesHaveTheirNulBytesReplacedBySpaces) {
    ScratchFolder folder;
    const std::string path = folder.write("body.txt", std::string("a\0b\0\0c\r\n", 8));
    EXPECT_EQ(readBodyFile(path), std::optional<std::string>("a b  c\r\n"));
    EXPECT_EQ(readBodyFile(folder.write("empty.txt", "")), std::optional<std::string>(""));
    EXPECT_EQ(readBodyFile(folder.file("missing.txt")), std::nullopt);
    EXPECT_EQ(readBodyFile(folder.path()), std::nullopt);
}

// A message import of a pipe or device is refused at once instead of waiting
// for a writer (which blocked the window) or reading without end.
TEST(MessageEditing, BodyFilesThatAreNotRegularFilesAreRefusedAtOnce) {
    ScratchFolder folder;
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")})
        EXPECT_EQ(readBodyFile(path), std::nullopt) << path;
}

TEST(MessageEditing, StoringANewAndAnExistingMessage) {
    Account account;
    MailMessage old;
    old.Subject = "Old";
    old.Body = "old body";
    old.Attachments = "/a|/b";
    old.LastSent.year = 2024;
    old.LastSent.month = 5;
    account.Messages = {old, old};

    MailMessage edited;
    edited.Subject = "New subject";
    edited.ContentType = "text/enriched"; // anything but HTML is stored as plain text
    edited.CharacterSet = "ISO-8859-13";
    edited.Body = "new body";
    edited.Attachments = "|/c|";

    EXPECT_EQ(storeEditedMessage(account, 1, edited), 1u);
    ASSERT_EQ(account.Messages.size(), 2u);
    const MailMessage& stored = account.Messages[1];
    EXPECT_EQ(stored.Subject.view(), "New subject");
    EXPECT_EQ(stored.ContentType.view(), "text/plain");
    EXPECT_EQ(stored.CharacterSet.view(), "ISO-8859-13");
    EXPECT_EQ(stored.Body, "new body");
    EXPECT_EQ(stored.Attachments, "/c");
    EXPECT_EQ(stored.LastSent, old.LastSent);
    EXPECT_EQ(account.Messages[0].Subject.view(), "Old");

    edited.ContentType = "text/html";
    EXPECT_EQ(storeEditedMessage(account, std::nullopt, edited), 2u);
    ASSERT_EQ(account.Messages.size(), 3u);
    EXPECT_EQ(account.Messages[2].ContentType.view(), "text/html");
    EXPECT_TRUE(account.Messages[2].LastSent.isZero());
    // A target that no longer exists becomes a new message.
    EXPECT_EQ(storeEditedMessage(account, 17, edited), 3u);
    EXPECT_EQ(account.Messages.size(), 4u);
}

TEST(MessageEditing, TheBodyIsReEncodedOnlyWhenThatLosesNothingUnasked) {
    const struct {
        bool edited;
        bool characterSetChanged;
        bool decodedExactly;
        BodyWrite write;
    } cases[] = {
        // Untouched: the stored bytes go back as they are, whatever they hold.
        {false, false, true, BodyWrite::KeepStoredBytes},
        {false, false, false, BodyWrite::KeepStoredBytes},
        // The text is the exact reading of the bytes: writing it loses nothing.
        {true, false, true, BodyWrite::EncodeShownText},
        {false, true, true, BodyWrite::EncodeShownText},
        {true, true, true, BodyWrite::EncodeShownText},
        // Writing would put U+FFFD where unreadable bytes were.
        {true, false, false, BodyWrite::AskFirst},
        {false, true, false, BodyWrite::AskFirst},
        {true, true, false, BodyWrite::AskFirst},
    };
    for (const auto& test : cases)
        EXPECT_EQ(bodyWriteFor({test.edited, test.characterSetChanged, test.decodedExactly}),
                  test.write)
            << test.edited << test.characterSetChanged << test.decodedExactly;
}

TEST(MessageEditing, TheInexactBodyQuestionNamesTheSetAndTheCount) {
    const std::string question = inexactBodyQuestion("Unicode (UTF-8)", 3);
    EXPECT_NE(question.find("Unicode (UTF-8)"), std::string::npos);
    EXPECT_NE(question.find(" 3 "), std::string::npos);
    EXPECT_EQ(question.find('%'), std::string::npos);
}

} // namespace
} // namespace postvane
