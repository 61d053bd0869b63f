// What the window asks before a mailout and how it reads the answers.
#include "mail/mailout_questions.h"

#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace postvane {
namespace {

// Only message 1 of the account is asked about, so its subject must appear and the other's must
// not; the three comma-separated addresses give the recipient count of 3, set off by CRLF line
// breaks.
TEST(MailoutQuestions, TheSendQuestionNamesTheMessageThatGoesOut) {
    Account account;
    account.Name = "Club";
    account.Messages.resize(2);
    account.Messages[0].Subject = "Alpha news";
    account.Messages[1].Subject = "Zeta news";
    account.Addresses = "ann@example.org,bob@example.net,carla@example.com";
    const std::string question = sendQuestionText(account, 1);
    EXPECT_NE(question.find("\r\nRecipients: 3\r\n"), std::string::npos) << question;
    EXPECT_NE(question.find("Zeta news"), std::string::npos) << question;
    EXPECT_EQ(question.find("Alpha news"), std::string::npos) << question;
    EXPECT_NE(question.find("Club"), std::string::npos) << question;
    // The question closes with a blank line followed by the program's warning text.
    EXPECT_TRUE(question.ends_with("\r\n\r\n" + ProgramText("MSG_WARNING")));
    // An index past the last message, or below zero, gives a question that holds neither subject.
    EXPECT_EQ(sendQuestionText(account, 2).find("news"), std::string::npos);
    EXPECT_EQ(sendQuestionText(account, -1).find("news"), std::string::npos);
}

TEST(MailoutQuestions, TheResumeQuestionOffersTheRemainderOfTheInterruptedMailout) {
    Account account;
    account.Name = "Club";
    account.Messages.resize(2);
    account.Messages[1].Subject = "Zeta news";
    JobSummary interrupted;
    interrupted.counts.total = 500;
    interrupted.counts.accepted = 40;
    interrupted.counts.failed = 3;
    interrupted.counts.pending = 455;
    interrupted.counts.inDoubt = 2;
    // The figures sought are 40 accepted, 500 in total and 457 left, which is the 455 pending plus
    // the 2 in doubt; the 3 failed are not among those offered again.
    const MessageBoxRequest request = resumeQuestion(account, 1, interrupted);
    for (const char* part : {"Zeta news", "Club", "40", "500", "457"})
        EXPECT_NE(request.text.find(part), std::string::npos) << part << ": " << request.text;
    EXPECT_EQ(request.buttons, MessageButtons::YesNoCancel);
    ASSERT_EQ(request.buttonTexts.size(), 3u);
    // The first button names the same 457 left; the other two take their text from the program
    // texts UI_SENDALL and UI_CANCEL.
    EXPECT_EQ(request.buttonTexts[0], "Resume (457 remaining)");
    EXPECT_EQ(request.buttonTexts[1], ProgramText("UI_SENDALL"));
    EXPECT_EQ(request.buttonTexts[2], ProgramText("UI_CANCEL"));
}

TEST(MailoutQuestions, TheTestAddressIsLowerCasedInAsciiWhateverTheLocale) {
    // A Latin-1 locale, where one is installed, would lower-case the 0xC4 byte.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    // Tries Latin-1 locale names in turn and keeps the first that exists; if none is installed,
    // the test still runs in the current locale.
    for (const char* name : {"de_DE.ISO-8859-1", "de_DE", "en_US.ISO-8859-1"})
        if (std::setlocale(LC_CTYPE, name) != nullptr)
            break;
    // The 0xC4 byte must come back unchanged while the ASCII letters around it are lowered; an
    // answer that is not an address, or is empty, gives no address.
    const struct {
        const char* answer;
        std::optional<std::string> address;
    } cases[] = {
        {"Eve@Example.TEST", "eve@example.test"},
        {"J\xC4RG@example.test", "j\xC4rg@example.test"},
        {"not an address", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& each : cases) {
        const std::optional<std::string> address = testAddressFromAnswer(each.answer);
        EXPECT_EQ(address.has_value(), each.address.has_value()) << each.answer;
        // Values are compared only when both are present, so a mismatch in presence is reported
        // once, by the line above.
        if (address && each.address) {
            EXPECT_EQ(*address, *each.address);
        }
    }
    // Restores the locale saved at the start, so later tests keep their character classification.
    std::setlocale(LC_CTYPE, before.c_str());
}

} // namespace
} // namespace postvane
