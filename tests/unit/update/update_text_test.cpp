/*
 * Checks the update wizard's text table: numbers 50 through 74 each need a non-empty key starting
 * with LIB_LRNW_ and a non-empty English text. Numbers outside that range give empty text, and
 * UpdateText returns the English defaults.
 */
#include "update/update_text.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

TEST(UpdateText, EveryWizardNumberHasAKeyAndAnEnglishText) {
    for (int number = 50; number <= 74; ++number) {
        EXPECT_FALSE(updateTextKey(number).empty()) << number;
        EXPECT_FALSE(defaultUpdateText(number).empty()) << number;
        EXPECT_EQ(updateTextKey(number).substr(0, 9), "LIB_LRNW_") << number;
    }
    // 49 and 75 lie just outside the 50..74 range, so both ends are tested.
    EXPECT_TRUE(defaultUpdateText(49).empty());
    EXPECT_TRUE(defaultUpdateText(75).empty());
    EXPECT_EQ(UpdateText(1000), "");
}

TEST(UpdateText, WithoutALanguageTheEnglishDefaultsAreUsed) {
    EXPECT_EQ(UpdateText(kUpdateTextTitle), "Update");
    EXPECT_EQ(UpdateText(kUpdateTextNext), "&Next >");
    EXPECT_EQ(updateTextKey(kUpdateTextNoResult), "LIB_LRNW_NORESULT");
    EXPECT_EQ(UpdateText(kUpdateTextWelcome),
              "Welcome to the LiveRenew utility. From here you can download and update this "
              "program automatically without having to manually search for the updates, as with "
              "other software");
}

} // namespace
} // namespace postvane
