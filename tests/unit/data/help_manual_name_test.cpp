#include "data/help_file_rules.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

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

} // namespace
} // namespace postvane
