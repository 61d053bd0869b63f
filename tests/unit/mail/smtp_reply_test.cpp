/*
 * Covers two helpers with case tables. SmtpReplyOk judges whether a reply's leading code falls in
 * the class of a given code. SmtpReplyReader assembles complete SMTP replies from arbitrary chunks
 * of input. Each table row carries its own name or input, so a failing expectation shows which
 * case broke.
 */
#include "mail/smtp_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// code selects the class being tested. With 200, the cases accept 250 and 299 but reject 199 and
// 300; with 300, they accept 354 but reject 250.
struct ReplyCodeCase {
    std::string reply;
    int code;
    bool accepted;
};

// Only spaces before the code are skipped, not tabs. Exactly three digits must follow, and a
// multi-line reply is judged by its first code.
TEST(SmtpReplyOk, JudgesTheCodeAfterLeadingBlanks) {
    const std::vector<ReplyCodeCase> cases = {
        {"250 OK", 200, true},
        {"   250 OK", 200, true},
        {"199 almost", 200, false},
        {"299 last of 2xx", 200, true},
        {"300 too high", 200, false},
        {"354 go ahead", 300, true},
        {"250 OK", 300, false},
        {"250-first\r\n250 last", 200, true},
        {"No response", 200, false},
        {"", 200, false},
        {"2", 200, false},
        {"25", 200, false},
        {"2x0 mangled", 200, false},
        {"-250 sign", 200, false},
        {"\t250 tab is no blank", 200, false},
    };
    for (const ReplyCodeCase& test : cases)
        EXPECT_EQ(SmtpReplyOk(test.reply, test.code), test.accepted)
            << "reply '" << test.reply << "' code " << test.code;
}

// Feeds the pieces in order and returns every reply completed on the way.
std::vector<std::string> repliesFrom(const std::vector<std::string>& pieces) {
    SmtpReplyReader reader;
    std::vector<std::string> replies;
    for (const std::string& piece : pieces) {
        reader.feed(piece);
        // A loop rather than a single check, because one piece can complete several replies, as in
        // "250 first\r\n354 second\r\n".
        while (reader.complete())
            replies.push_back(reader.take());
    }
    return replies;
}

// Each expected reply joins its lines with CR LF and has no CR LF after the last line.
struct AssemblyCase {
    std::string name;
    std::vector<std::string> pieces;
    std::vector<std::string> replies;
};

// The cases show that bare LF also ends a line but is rewritten as CR LF, that a line without a
// code ends its reply on its own, and that bytes below space or equal to 0x7f become "?".
TEST(SmtpReplyReader, AssemblesWholeRepliesFromAnyPieces) {
    const std::vector<AssemblyCase> cases = {
        {"one line", {"220 ready\r\n"}, {"220 ready"}},
        {"two lines in one piece",
         {"250-mail.test\r\n250 SIZE 1000\r\n"},
         {"250-mail.test\r\n250 SIZE 1000"}},
        {"split inside a line and between lines",
         {"250-mail", ".test\r", "\n250-AU", "TH PLAIN\r\n", "250 OK\r\n"},
         {"250-mail.test\r\n250-AUTH PLAIN\r\n250 OK"}},
        {"one byte at a time",
         {"2", "5", "0", "-", "a", "\r", "\n", "2", "5", "0", " ", "b", "\r", "\n"},
         {"250-a\r\n250 b"}},
        {"bare LF ends lines", {"250-a\n250 b\n"}, {"250-a\r\n250 b"}},
        {"two replies in one piece stay apart",
         {"250 first\r\n354 second\r\n"},
         {"250 first", "354 second"}},
        {"blanks before the code", {"  250-a\r\n  250 b\r\n"}, {"  250-a\r\n  250 b"}},
        {"garbage ends a reply", {"hello there\r\n250 OK\r\n"}, {"hello there", "250 OK"}},
        {"a bare code is final", {"250\r\n"}, {"250"}},
        {"control characters are shown as ?",
         {"250 a\x01"
          "b\x7f\r\n"},
         {"250 a?b?"}},
    };
    for (const AssemblyCase& test : cases)
        EXPECT_EQ(repliesFrom(test.pieces), test.replies) << test.name;
}

// take() hands over a partial reply and empties the reader, so hasData turns false afterwards.
TEST(SmtpReplyReader, IncompleteReplyIsTakenAsItStands) {
    SmtpReplyReader reader;
    reader.feed("250-first\r\n250-sec");
    EXPECT_FALSE(reader.complete());
    EXPECT_TRUE(reader.hasData());
    EXPECT_EQ(reader.take(), "250-first\r\n250-sec");
    EXPECT_FALSE(reader.hasData());
}

TEST(SmtpReplyReader, OverlongLinesAreCutAndExtraLinesDropped) {
    SmtpReplyReader reader;
    // A 5000-character line is cut so that the whole reply is exactly kMaxReplyLineLength long.
    reader.feed("250 " + std::string(5000, 'x') + "\r\n");
    ASSERT_TRUE(reader.complete());
    EXPECT_EQ(reader.take().size(), kMaxReplyLineLength);

    std::string flood;
    for (std::size_t line = 0; line < kMaxReplyLines * 3; ++line)
        flood += "250-line\r\n";
    // Three times kMaxReplyLines continuation lines arrive, then the final line, then another
    // reply.
    reader.feed(flood + "250 end\r\n221 next\r\n");
    ASSERT_TRUE(reader.complete());
    const std::string reply = reader.take();
    // Lines are counted as CR LF separators plus one, so the reply that was kept must hold exactly
    // kMaxReplyLines lines.
    std::size_t lines = 1;
    for (std::size_t at = reply.find("\r\n"); at != std::string::npos;
         at = reply.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, kMaxReplyLines);
    // The flood did not push the following reply out of step.
    ASSERT_TRUE(reader.complete());
    EXPECT_EQ(reader.take(), "221 next");
}

} // namespace
} // namespace postvane
