// The encodings at the edges: Windows-1252 and UTF-16 LE to UTF-8, the choice
// between UTF-8 and Windows-1252 for text files, and cuts to a field width that
// never split a character.
#include "platform/codepage.h"
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace postvane::codepage {
namespace {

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
    for (const Case& c : cases)
        EXPECT_EQ(windows1252ToUtf8(c.ansi), c.utf8) << c.ansi;
}

TEST(Codepage, EveryWindows1252TextBecomesValidUtf8) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    EXPECT_TRUE(isValidUtf8(windows1252ToUtf8(all)));
}

TEST(Codepage, RecognisesWellFormedUtf8) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93 \xd0\x9f\xd1\x80\xd0\xb8 \xf0\x9f\x91\x8b", true},
        {"Gr\xfc\xdf" "e", false},     // Windows-1252
        {"a\xc3", false},              // cut short at the end
        {"\xc3(", false},              // broken continuation
        {"\xc0\xaf", false},           // overlong "/"
        {"\xed\xa0\x80", false},       // a surrogate
        {"\xf4\x90\x80\x80", false},   // above U+10FFFF
        {"\xef\xbb\xbf" "abc", true},  // a byte-order mark is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

TEST(Codepage, TextFilesAreUtf8WhenValidElseWindows1252) {
    struct Case {
        std::string file;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Gr\xc3\xbc\xc3\x9f" "e\r\n", "Gr\xc3\xbc\xc3\x9f" "e\r\n"},
        {"\xef\xbb\xbf" "Gr\xc3\xbc\xc3\x9f" "e", "Gr\xc3\xbc\xc3\x9f" "e"}, // mark skipped
        {"Gr\xfc\xdf" "e \x96 x", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93 x"},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"\xc3\xa9 \xe9", "\xc3\x83\xc2\xa9 \xc3\xa9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textFileToUtf8(c.file), c.text) << c.file;
        EXPECT_EQ(textFileToUtf8(std::string(c.file)), c.text) << c.file; // bytes handed over
    }
}

TEST(Codepage, ConvertsUtf16LeLanguageText) {
    struct Case {
        std::string utf16;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {std::string("O\0K\0", 4), "OK"},
        {std::string("\xac\x20", 2), "\xe2\x82\xac"}, // euro sign
        {std::string("\xe9\x00", 2), "\xc3\xa9"},     // e acute
        {std::string("\x3d\xd8\x4b\xdc"
                     "a\0",
                     6),
         "\xf0\x9f\x91\x8b" "a"},                                   // a surrogate pair
        {std::string("\x3d\xd8\n\0[\0", 6), "\xef\xbf\xbd\n["}, // a lone high surrogate
        {std::string("\x00\xde\n\0", 4), "\xef\xbf\xbd\n"},     // a lone low surrogate
        {std::string("\xe5\x65", 2), "\xe6\x97\xa5"},
        {std::string("A\0B", 3), "A"}, // an odd last byte is ignored
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf16Le(c.utf16), c.utf8) << c.utf8;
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
    for (std::size_t maximum = 0; maximum <= text.size() + 1; ++maximum) {
        for (const std::size_t length : {cutLength(text, maximum), cutLengthIn("utf-8", text, maximum)}) {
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
    EXPECT_EQ(cut("abcdef", 0), "");
}

TEST(Codepage, Utf8CutOfBrokenTextStaysWithinTheWidth) {
    const std::string continuationOnly(10, '\x80');
    EXPECT_EQ(cutLength(continuationOnly, 6), 6u);
    EXPECT_EQ(cutLength("\xe2\x82\xac", 0), 0u);
}

TEST(Codepage, CompleteLengthLeavesOutACharacterCutAtTheEnd) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"ab", 2}, {"a\xc3", 1}, {"a\xc3\xa9", 3}, {"a\xe2\x82", 1},
        {"a\xf0\x9f\x98", 1}, {"a\xf0\x9f\x98\x80", 5}, {"a\x80", 2}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completeUtf8Length(c.text), c.length) << c.text;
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
        {"ISO-8859-1", "caf\xe9\xe9", 4, 4},      {"WINDOWS-1252", "caf\xe9\xe9", 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutLengthIn(c.codePage, c.text, c.maximum), c.length)
            << c.codePage << " " << c.maximum;
}

} // namespace
} // namespace postvane::codepage
