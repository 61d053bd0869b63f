/*
 * Checks the texts for the Internet messages. With no language chosen, InetText gives fixed
 * English strings, and numbers it does not know give an empty string. A language table replaces
 * only the keys it holds. replacePlaceholder substitutes a marker in a single pass over the text.
 */
#include "mail/inet_text.h"

#include "lang/language_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

TEST(InetText, EnglishDefaultsWithoutALanguage) {
    // The empty code is set first so every text below must come from the English defaults.
    setCurrentLanguageCode("");
    EXPECT_EQ(InetText(kInetSent), "Sent");
    EXPECT_EQ(InetText(kInetNoResponse), "No response");
    EXPECT_EQ(InetText(kInetConnectFailed),
              "Failed to connect to %server%. Server or port invalid or unreachable.");
    EXPECT_EQ(InetText(kInetNoCredentials),
              "No user name or password supplied for authentication.");
    // Negative numbers and numbers the table has no entry for give an empty text, not some default
    // message.
    for (const int unknown : {0, 99, 103, 126, 130, -1})
        EXPECT_EQ(InetText(unknown), "") << unknown;
}

TEST(InetText, LanguageTextReplacesTheDefaultWhenItIsNotEmpty) {
    Language german{
        "de",
        "Deutsch",
        {{"LIB_INET_CONNECT1", "Verbinde mit %server%"}, {"LIB_INET_SENT", "Gesendet"}}};
    // Only two keys are translated, so every other number must still fall back to English under
    // "de".
    setLanguageTable(LanguageTable::fromLanguages({german}));
    setCurrentLanguageCode("de");
    EXPECT_EQ(InetText(kInetSent), "Gesendet");
    EXPECT_EQ(InetText(kInetReceived), "Received"); // not translated
    EXPECT_EQ(replacePlaceholder(InetText(kInetConnecting), "%server%", "mail.test:25"),
              "Verbinde mit mail.test:25");
    // Both the code and the table are reset; only then does kInetSent give the English text again.
    setCurrentLanguageCode("");
    setLanguageTable(std::nullopt);
    EXPECT_EQ(InetText(kInetSent), "Sent");
}

TEST(ReplacePlaceholder, ReplacesEveryOccurrenceOnce) {
    EXPECT_EQ(replacePlaceholder("%s% and %s%", "%s%", "x"), "x and x");
    // The replacement contains the marker itself. The result shows the scan resumes after the
    // inserted text, so the inserted copies are not replaced again.
    EXPECT_EQ(replacePlaceholder("%s%", "%s%", "%s%%s%"), "%s%%s%");
    EXPECT_EQ(replacePlaceholder("none", "%s%", "x"), "none");
    // An empty marker leaves the text unchanged rather than inserting the value at every position.
    EXPECT_EQ(replacePlaceholder("a%s%", "", "x"), "a%s%");
}

} // namespace
} // namespace postvane
