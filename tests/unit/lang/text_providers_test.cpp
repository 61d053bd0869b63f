// The numbered-text providers: number-to-key tables, the current language and
// the empty answer that sends a module to its own English text.
#include "lang/text_providers.h"

#include "lang/language_choice.h"

#include "lang_test_helpers.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using testing::languageFile;

// Each row pairs a provider's key function with a number and the key it must give; an empty key
// means the number has no entry in that provider's table. The dialog table has gaps (101 and 112
// map, 100 and 111 do not), and the update table runs from 50 through 74, where 74 still maps and
// 75 does not.
TEST(TextProviderKeys, NumbersMapToTheirKeys) {
    const struct {
        std::string_view (*keyOf)(int);
        int number;
        const char* key;
    } cases[] = {
        {&dialogProviderKey, 101, "LIB_RDLG_FILTER"},
        {&dialogProviderKey, 112, "LIB_RDLG_COPYRIGHT"},
        {&dialogProviderKey, 116, "LIB_RDLG_DONATE"},
        {&dialogProviderKey, 122, "LIB_RDLG_CANCEL"},
        {&dialogProviderKey, 111, ""},
        {&dialogProviderKey, 100, ""},
        {&helpProviderKey, 100, "LIB_APFN_HELPERR1"},
        {&helpProviderKey, 102, "LIB_APFN_HELPERR3"},
        {&helpProviderKey, 103, ""},
        {&inetProviderKey, 100, "LIB_INET_SENT"},
        {&inetProviderKey, 102, "LIB_INET_NONE"},
        {&inetProviderKey, 110, "LIB_INET_AUTHERR1"},
        {&inetProviderKey, 112, "LIB_INET_AUTHSUCCESS"},
        {&inetProviderKey, 120, "LIB_INET_CONNECT1"},
        {&inetProviderKey, 125, "LIB_INET_EMAILERR3"},
        {&inetProviderKey, 130, "LIB_INET_SENDDONE"},
        {&inetProviderKey, 134, "LIB_INET_SENDERR3"},
        {&inetProviderKey, 103, ""},
        {&inetProviderKey, 126, ""},
        {&propertyListProviderKey, 100, "LIB_PROP_FALSE"},
        {&propertyListProviderKey, 103, "LIB_PROP_YES"},
        {&propertyListProviderKey, 110, "LIB_PROP_NOFONT"},
        {&propertyListProviderKey, 111, ""},
        {&inetProviderKey, 135, ""},
        {&updateProviderKey, 50, "LIB_LRNW_TITLE"},
        {&updateProviderKey, 57, "LIB_LRNW_CONNECT"},
        {&updateProviderKey, 69, "LIB_LRNW_FAILED1"},
        {&updateProviderKey, 73, "LIB_LRNW_CANCEL"},
        {&updateProviderKey, 49, ""},
        {&updateProviderKey, 74, "LIB_LRNW_BADSIGN"},
        {&updateProviderKey, 75, ""},
    };
    // The number is streamed into the failure message so a failing row can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(c.keyOf(c.number), c.key) << c.number;
}

TEST(TextProviders, AnswerTheCurrentLanguageOrNothing) {
    // The file text starts with the code and name line "de,Deutsch", then one bracketed key per
    // line; the entry with an empty key sits among them, and the lookups that follow still answer
    // normally.
    auto language = parseLanguageFile(
        languageFile("de,Deutsch\r\n[LIB_INET_SENT]Gesendet\r\n[LIB_LRNW_TITLE]Aktualisierung\r\n"
                     "[LIB_RDLG_OK]Jawohl\r\n[LIB_APFN_HELPERR1]Hilfe<br>fehlt\r\n[]leer\r\n"));
    // Installing the table dereferences the parsed result, so the test stops here if parsing
    // failed.
    ASSERT_TRUE(language);
    setLanguageTable(LanguageTable::fromLanguages({*language}));
    // With no current language the providers answer empty even though the table holds German text.
    setCurrentLanguageCode("");
    EXPECT_EQ(InetProviderText(100), "");
    setCurrentLanguageCode("de");
    EXPECT_EQ(InetProviderText(100), "Gesendet");
    EXPECT_EQ(InetProviderText(101), ""); // not translated: the module's English text
    EXPECT_EQ(UpdateProviderText(50), "Aktualisierung");
    // Dialog number 121 finds its German text under LIB_RDLG_OK.
    EXPECT_EQ(DialogProviderText(121), "Jawohl");
    EXPECT_EQ(DialogProviderText(122), ""); // no English fallback from the default table
    // The stored "<br>" comes back as a CR LF pair.
    EXPECT_EQ(HelpProviderText(100), "Hilfe\r\nfehlt");
    EXPECT_EQ(HelpProviderText(7), "");
    // providerText takes the language code as an argument instead of the current one; "fr" has no
    // table entry, so the answer is empty.
    EXPECT_EQ(providerText("LIB_INET_SENT", "fr"), "");
    EXPECT_EQ(providerText("LIB_INET_SENT", "de"), "Gesendet");
    // The code is cleared before the table is released so no later test inherits a language; with
    // neither in place the answer is still empty.
    setCurrentLanguageCode("");
    releaseLanguageTable();
    EXPECT_EQ(InetProviderText(100), "");
}

} // namespace
} // namespace postvane
