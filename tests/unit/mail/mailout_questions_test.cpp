// What the window asks before a mailout and how it reads the answers.
#include "mail/mailout_questions.h"

#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace postvane {
namespace {

TEST(MailoutQuestions, TheSendQuestionNamesTheMessageThatGoesOut) {
    Account account;
    account.Name = "Club";
    account.Messages.resize(2);
    account.Messages[0].Subject = "Alpha news";
    account.Messages[1].Subject = "Zeta news";
    const std::string question = sendQuestionText(account, 1);
    EXPECT_NE(question.find("Zeta news"), std::string::npos) << question;
    EXPECT_EQ(question.find("Alpha news"), std::string::npos) << question;
    EXPECT_NE(question.find("Club"), std::string::npos) << question;
    EXPECT_TRUE(question.ends_with("\r\n\r\n" + ProgramText("MSG_WARNING")));
    EXPECT_EQ(sendQuestionText(account, 2).find("news"), std::string::npos);
    EXPECT_EQ(sendQuestionText(account, -1).find("news"), std::string::npos);
}

TEST(MailoutQuestions, TheTestAddressIsLowerCasedInAsciiWhateverTheLocale) {
    // A Latin-1 locale, where one is installed, would lower-case the 0xC4 byte.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char* name : {"de_DE.ISO-8859-1", "de_DE", "en_US.ISO-8859-1"})
        if (std::setlocale(LC_CTYPE, name) != nullptr)
            break;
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
        if (address && each.address) {
            EXPECT_EQ(*address, *each.address);
        }
    }
    std::setlocale(LC_CTYPE, before.c_str());
}

} // namespace
} // namespace postvane
