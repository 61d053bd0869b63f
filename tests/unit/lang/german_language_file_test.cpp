// The shipped German language file: loads as a language, translates every
// program key, and keeps every placeholder, line-break marker and accelerator.
#include "lang/default_texts.h"
#include "lang/language_table.h"
#include "lang/text_providers.h"

#include "lang/language_choice.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace postvane {
namespace {

// POSTVANE_SOURCE_DIR comes from the build, so these tests read the language files shipped in the
// source tree.
const std::string kLanguages = std::string(POSTVANE_SOURCE_DIR) + "/res/Languages";

// Collects every %lowercase% placeholder and every <br> marker as a multiset, so counts matter but
// order does not: "%a%<br>%a%" gives %a% twice and <br> once.
std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex marker("%[a-z]+%|<br>");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(GermanLanguageFile, TranslatesEveryProgramKey) {
    const auto table = LanguageTable::loadFolder(kLanguages);
    ASSERT_TRUE(table);
    const Language* german = table->findByCode("de");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->name, "Deutsch");
    for (std::string_view key : defaultTextKeys()) {
        const std::string* text = german->find(key);
        ASSERT_NE(text, nullptr) << key;
        const std::string english(defaultText(key));
        // Equal multisets let a translation reorder markers but not drop, add or repeat one.
        EXPECT_EQ(placeholders(*text), placeholders(english)) << key;
        // Only whether an & is present is compared, not where it is or how often it occurs.
        EXPECT_EQ(text->find('&') != std::string::npos, english.find('&') != std::string::npos)
            << key;
    }
    // The literal is split because a hex escape would otherwise swallow the following e, which is
    // itself a hex digit.
    EXPECT_EQ(lookUpText(&*table, "de", "UI_CLOSE", &defaultText), "Schlie\xC3\x9F"
                                                                   "en");
    // Lookup turns <br> markers into line breaks, so none remain.
    EXPECT_EQ(lookUpText(&*table, "de", "MSG_SENDASK", &defaultText).find("<br>"),
              std::string::npos);
    EXPECT_EQ(lookUpText(&*table, "de", "UI_UPDNEXTTIP", &defaultText),
              "Das Update herunterladen und vorbereiten");
}

// The provider functions read the process-wide table and current code, so both are set first and
// reset afterwards for the tests that follow.
TEST(GermanLanguageFile, ServesTheModuleProviders) {
    setLanguageTable(LanguageTable::loadFolder(kLanguages));
    setCurrentLanguageCode("de");
    EXPECT_EQ(InetProviderText(102), "Keine Antwort");
    EXPECT_EQ(UpdateProviderText(73), "Abbrechen");
    EXPECT_EQ(DialogProviderText(101), "Alle Dateien (*.*)");
    setCurrentLanguageCode("");
    releaseLanguageTable();
}

} // namespace
} // namespace postvane
