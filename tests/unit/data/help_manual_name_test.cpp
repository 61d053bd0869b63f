/*
 * Tests how the manual is chosen for a language code: a code made only of letters names a
 * lower-cased language manual, and anything else names nothing. manualPathIn takes an existence
 * check as a callable, so these tests use lambdas instead of real files and fall back to the
 * default manual when the language file is absent.
 */
#include "data/help_file_rules.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// A letter-only code is lower-cased into the name. An empty code, or one holding digits, blanks or
// path characters, gives an empty name.
TEST(HelpManualName, OnlyALetterCodeNamesALanguageManual) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"de", "postvane_de.html"},
        {"DE", "postvane_de.html"},
        {"fra", "postvane_fra.html"},
        {"", ""},
        {"../x", ""},
        {"d e", ""},
        {"de/", ""},
        {"1", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(languageManualFileName(test.code), test.expected) << test.code;
    EXPECT_EQ(kManualFileName, "postvane.html");
}

TEST(HelpManualName, TheLanguageManualIsOpenedOnlyWhenItIsThere) {
    // Builds an existence check that answers true for exactly one path.
    const auto only = [](const std::string& present) {
        return [present](const std::string& path) { return path == present; };
    };
    EXPECT_EQ(manualPathIn("/opt/pv", "DE", only("/opt/pv/postvane_de.html")),
              "/opt/pv/postvane_de.html");
    EXPECT_EQ(manualPathIn("/opt/pv", "fr", only("/opt/pv/postvane_de.html")),
              "/opt/pv/postvane.html");
    // The check says this path exists, yet the code contains path characters, so the default
    // manual is still chosen.
    EXPECT_EQ(manualPathIn("/opt/pv", "../x", only("/opt/pv/postvane_../x.html")),
              "/opt/pv/postvane.html");
    // An empty code leads straight to the default manual, even with an empty existence check.
    EXPECT_EQ(manualPathIn("/opt/pv", "", {}), "/opt/pv/postvane.html");
}

} // namespace
} // namespace postvane
