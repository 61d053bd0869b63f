/*
 * Tests the helpers that name the help file in messages: the lower-cased final path component as
 * its display name, the upper-cased extension as its type, and the replacement of every
 * "%helpfile%" placeholder with that display name. Each case table runs through one pure function.
 */
#include "data/help_file_rules.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// Both '/' and '\\' end a folder, and a path ending in a separator gives an empty name.
TEST(HelpFileRules, DisplayNameIsTheLowerCasedFileName) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/opt/PostVane/PostVane.HTML", "postvane.html"},
        {"C:\\Program Files\\PostVane\\PostVane.chm", "postvane.chm"},
        {"Manual.Html", "manual.html"},
        {"/opt/postvane/", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(helpFileDisplayName(test.path), test.expected) << test.path;
}

// Only the final component's last dot counts: a dot in a folder name gives no type, and
// "archive.tar.gz" gives "GZ". The result is cut to 15 characters.
TEST(HelpFileRules, HelpTypeIsTheUpperCasedExtension) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/opt/postvane/postvane.html", "HTML"},
        {"/opt/postvane/help.Chm", "CHM"},
        {"/opt/post.vane/manual", ""},
        {"archive.tar.gz", "GZ"},
        {"x.abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNO"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(helpTypeOf(test.path), test.expected) << test.path;
}

// Every occurrence of the placeholder is replaced. An incomplete placeholder or an empty template
// is returned unchanged.
TEST(HelpFileRules, MissingFileTextReplacesEveryPlaceholder) {
    EXPECT_EQ(missingHelpFileText("%helpfile% is missing (%helpfile%).", "/opt/PV/PostVane.html"),
              "postvane.html is missing (postvane.html).");
    EXPECT_EQ(missingHelpFileText("No placeholder", "/x/Y.html"), "No placeholder");
    EXPECT_EQ(missingHelpFileText("", "/x/Y.html"), "");
    EXPECT_EQ(missingHelpFileText("%helpfile", "/x/Y.html"), "%helpfile");
}

} // namespace
} // namespace postvane
