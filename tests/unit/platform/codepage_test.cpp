// The code page: Windows-1252 to and from Unicode, UTF-16 LE language files,
// and cuts to a field width that never split a character.
#include "platform/codepage.h"

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace postvane::codepage {
namespace {

// The tests run with the default code page (CTest clears POSTVANE_CODEPAGE).
TEST(Codepage, DefaultIsWindows1252) {
    EXPECT_EQ(codePageName(), "WINDOWS-1252");
}

TEST(Codepage, EveryWindows1252ByteSurvivesTheTripThroughUnicode) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    const std::string utf8 = toUnicodeUtf8(all);
    EXPECT_EQ(fromUtf8(utf8), all);
}

TEST(Codepage, ConvertsWindows1252ToUtf8) {
    struct Case {
        std::string ansi;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\x80", "\xe2\x82\xac"}, // euro sign
        {"\x9f", "\xc5\xb8"},     // Y with diaeresis
        {"\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d"},
        {"caf\xe9", "caf\xc3\xa9"}, // Latin-1 range
        {"\x81", "\xc2\x81"},       // unassigned: its C1 control
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUnicodeUtf8(c.ansi), c.utf8) << c.ansi;
        EXPECT_EQ(fromUtf8(c.utf8), c.ansi) << c.ansi;
    }
}

TEST(Codepage, UnmappableOrBrokenUtf8BecomesQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const std::vector<Case> cases = {
        {"\xe6\x97\xa5", "?"},       // a character outside the code page
        {"\xf0\x9f\x98\x80!", "?!"}, // outside the basic plane
        {"a\xc3", "a?"},             // cut short at the end
        {"\xc3(", "?("},             // broken continuation
        {"\xff\xfe", "??"},          // never valid in UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf8(c.utf8), c.ansi) << c.utf8;
}

TEST(Codepage, ConvertsUtf16LeLanguageText) {
    struct Case {
        std::string utf16;
        std::string ansi;
    };
    const std::vector<Case> cases = {
        {std::string("O\0K\0", 4), "OK"},
        {std::string("\xac\x20", 2), "\x80"}, // euro sign
        {std::string("\xe9\x00", 2), "\xe9"}, // e acute
        {std::string("\x3d\xd8\x00\xde"
                     "a\0",
                     6),
         "?a"},                            // a surrogate pair: one "?"
        {std::string("\x3d\xd8\n\0[\0", 6), "?\n["}, // a lone high surrogate keeps the next
        {std::string("\x00\xde\n\0", 4), "?\n"},        // a lone low surrogate
        {std::string("\xe5\x65", 2), "?"}, // outside the code page
        {std::string("A\0B", 3), "A"},     // an odd last byte is ignored
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf16Le(c.utf16), c.ansi) << c.ansi;
}

TEST(Codepage, SingleByteCutTakesExactlyTheWidth) {
    EXPECT_EQ(cutLength("abcdef", 4), 4u);
    EXPECT_EQ(cutLength("ab", 4), 2u);
    EXPECT_EQ(cutLength("caf\xe9\xe9", 4), 4u); // every byte is a character
    EXPECT_EQ(cut("abcdef", 0), "");
    EXPECT_EQ(cutLengthIn("WINDOWS-1252", "caf\xe9\xe9", 4), 4u);
}

bool isWholeUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = text[pos];
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (pos + length > text.size())
            return false;
        pos += length;
    }
    return true;
}

TEST(Codepage, Utf8CutNeverSplitsACharacter) {
    // One-, two-, three- and four-byte characters side by side.
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z\xc3\xa9";
    for (const char* name : {"UTF-8", "utf-8", "UTF8"}) {
        for (std::size_t maximum = 0; maximum <= text.size() + 1; ++maximum) {
            const std::size_t length = cutLengthIn(name, text, maximum);
            ASSERT_LE(length, maximum);
            ASSERT_TRUE(isWholeUtf8(text.substr(0, length))) << maximum;
            // The longest whole prefix: one more character would not fit.
            if (length < text.size()) {
                std::size_t next = length + 1;
                while (next < text.size() && (std::uint8_t(text[next]) & 0xC0) == 0x80)
                    ++next;
                EXPECT_GT(next, maximum) << maximum;
            }
        }
    }
}

TEST(Codepage, Utf8CutOfBrokenTextStaysWithinTheWidth) {
    const std::string continuationOnly(10, '\x80');
    EXPECT_EQ(cutLengthIn("UTF-8", continuationOnly, 6), 6u);
    EXPECT_EQ(cutLengthIn("UTF-8", "\xe2\x82\xac", 0), 0u);
}

TEST(Codepage, DoubleByteCodePageCutNeverSplitsACharacter) {
    struct Case {
        const char* codePage;
        std::string text;
        std::size_t maximum;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"SHIFT_JIS", "a\x82\xa0\x82\xa2", 2, 1}, // hiragana a, i: two bytes each
        {"SHIFT_JIS", "a\x82\xa0\x82\xa2", 3, 3}, {"SHIFT_JIS", "a\x82\xa0\x82\xa2", 4, 3},
        {"GBK", "\xc4\xe3\xba\xc3!", 3, 2},       {"GBK", "\xc4\xe3\xba\xc3!", 4, 4},
        {"ISO-8859-1", "caf\xe9\xe9", 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutLengthIn(c.codePage, c.text, c.maximum), c.length)
            << c.codePage << " " << c.maximum;
}

// The code page is chosen once per process, so the UTF-8 case runs this test
// program again with POSTVANE_CODEPAGE=UTF-8 and only this test selected.
TEST(Codepage, ProcessWithUtf8CodePageCutsWholeCharacters) {
    if (codePageName() != "UTF-8") {
        const std::string program = fs::joinPath(fs::programFolder(), "unit_platform");
        const std::string command = "POSTVANE_CODEPAGE=UTF-8 '" + program + "' --gtest_filter=" +
                                    "Codepage.ProcessWithUtf8CodePageCutsWholeCharacters 2>&1";
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[4096];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, child))
            output.append(buffer, got);
        const int status = ::pclose(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("[       OK ] Codepage.ProcessWith"), std::string::npos) << output;
        return;
    }
    EXPECT_EQ(cutLength("a\xc3\xa9", 2), 1u);
    EXPECT_EQ(cutLength("\xe2\x82\xac\xe2\x82\xac", 5), 3u);
    EXPECT_EQ(cutLength("abc", 2), 2u);
    EXPECT_EQ(toUnicodeUtf8("\xc3\xa9"), "\xc3\xa9");
    EXPECT_EQ(fromUtf16Le(std::string("\xac\x20", 2)), "\xe2\x82\xac");
}

} // namespace
} // namespace postvane::codepage
