// Message bodies between their stored bytes in the message's own character set
// and the text shown and typed in the editor.
#include "data/message_body_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

TEST(MessageBodyText, RoundTripsInTheMessagesOwnSet) {
    const struct {
        const char* set;
        std::string text;  // UTF-8
        std::string bytes; // stored
    } cases[] = {
        {"ISO-8859-1", "Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu\nLine 2", "Caf\xE9 d\xE9j\xE0 vu\r\nLine 2"},
        {"ISO-8859-2", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Za\xBF\xF3\xB3\xE6"},
        {"Shift_JIS", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\x93\xFA\x96\x7B\x8C\xEA"},
        {"UTF-8", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\n", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\r\n"},
        {"ISO-2022-JP", "\xE6\x97\xA5\xE6\x9C\xAC", "\x1B$BF|K\\\x1B(B"},
        {"UTF-16", "A\xC3\xA9\n", std::string("\xFF\xFE" "A\0\xE9\0\r\0\n\0", 10)},
        {"UTF-7", "A\xC3\xA9", "A+AOk-"},
        {"US-ASCII", "plain\ntext", "plain\r\ntext"},
    };
    for (const auto& test : cases) {
        const EncodedBody encoded = encodeBody(test.text, test.set);
        EXPECT_TRUE(encoded.complete()) << test.set;
        EXPECT_EQ(encoded.bytes, test.bytes) << test.set;
        const DecodedBody decoded = decodeBody(test.bytes, test.set);
        EXPECT_TRUE(decoded.exact) << test.set;
        EXPECT_EQ(decoded.text, test.text) << test.set;
    }
}

TEST(MessageBodyText, EveryLineBreakIsWrittenAsCrLfAndReadAsNewline) {
    EXPECT_EQ(encodeBody("a\nb\r\nc\rd\n\n", "ISO-8859-1").bytes, "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(decodeBody("a\r\nb\rc\nd\r\n\r\n", "ISO-8859-1").text, "a\nb\nc\nd\n\n");
    EXPECT_EQ(decodeBody("", "UTF-8").text, "");
    EXPECT_EQ(encodeBody("", "UTF-16").bytes, "");
}

TEST(MessageBodyText, UnrepresentableCharactersAreNamedNotReplaced) {
    const struct {
        const char* set;
        std::string text;
        std::vector<char32_t> named;
    } cases[] = {
        // Each character once, in text order.
        {"ISO-8859-1", "5 \xE2\x82\xAC, 6 \xE2\x82\xAC, \xC5\x82\xC3\xB3", {0x20AC, 0x0142}},
        {"ISO-8859-2", "\xC3\xA0 la carte", {0x00E0}},
        {"Shift_JIS", "\xF0\x9F\x98\x80", {0x1F600}},
        {"US-ASCII", "na\xC3\xAFve", {0x00EF}},
        {"UTF-8", "\xE2\x82\xAC\xF0\x9F\x98\x80", {}},
        {"UTF-16", "\xE2\x82\xAC\xF0\x9F\x98\x80", {}},
    };
    for (const auto& test : cases) {
        const EncodedBody encoded = encodeBody(test.text, test.set);
        EXPECT_EQ(encoded.unrepresentable, test.named) << test.set;
        EXPECT_EQ(encoded.complete(), test.named.empty()) << test.set;
    }
    // The rest of the text is still written.
    EXPECT_EQ(encodeBody("a\xE2\x82\xAC" "b", "ISO-8859-1").bytes, "ab");
}

TEST(MessageBodyText, BytesTheSetDoesNotDefineShowAsReplacementCharacters) {
    const struct {
        const char* set;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"US-ASCII", "caf\xE9", "caf\xEF\xBF\xBD"},
        {"UTF-8", "a\xC3(b", "a\xEF\xBF\xBD(b"},
        {"UTF-8", "cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"UTF-16", std::string("\xFF\xFE" "A\0B", 5), "A\xEF\xBF\xBD"},
    };
    for (const auto& test : cases) {
        const DecodedBody decoded = decodeBody(test.bytes, test.set);
        EXPECT_FALSE(decoded.exact) << test.set;
        EXPECT_EQ(decoded.text, test.text) << test.set;
    }
}

TEST(MessageBodyText, BrokenTypedTextIsTakenAsReplacementCharacters) {
    const EncodedBody latin = encodeBody("x\xFFy", "ISO-8859-1");
    EXPECT_EQ(latin.unrepresentable, std::vector<char32_t>{0xFFFD});
    EXPECT_EQ(encodeBody("x\xFFy", "UTF-8").bytes, "x\xEF\xBF\xBDy");
}

TEST(MessageBodyText, AnUnknownSetUsesTheProgramCodePage) {
    // The tests run with the default code page, Windows-1252.
    EXPECT_EQ(decodeBody("\x80 5", "no-such-set").text, "\xE2\x82\xAC 5");
    EXPECT_EQ(encodeBody("\xE2\x82\xAC 5\n", "no-such-set").bytes, "\x80 5\r\n");
}

bool isWellFormedUtf8(const std::string& text) {
    // A strict check of its own, independent of the code under test.
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next)
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80)
                return false;
        if ((lead == 0xE0 && static_cast<unsigned char>(text[at + 1]) < 0xA0) ||
            (lead == 0xED && static_cast<unsigned char>(text[at + 1]) >= 0xA0) ||
            (lead == 0xF0 && static_cast<unsigned char>(text[at + 1]) < 0x90) ||
            (lead == 0xF4 && static_cast<unsigned char>(text[at + 1]) >= 0x90))
            return false;
        at += length;
    }
    return true;
}

TEST(MessageBodyText, ACharacterFitsOnlyWhenItsBytesReadBackAsItself) {
    const struct {
        const char* set;
        std::string text;
        std::vector<char32_t> named;
    } cases[] = {
        // Shift_JIS writes both as single bytes that read back as the yen sign and
        // the overline.
        {"Shift_JIS", "C:\\temp ~/x", {U'\\', U'~'}},
        {"Shift_JIS", "\xC2\xA5\xE2\x80\xBE", {}},
        {"ISO-8859-1", "C:\\temp ~/x", {}},
    };
    for (const auto& test : cases) {
        const EncodedBody encoded = encodeBody(test.text, test.set);
        EXPECT_EQ(encoded.unrepresentable, test.named) << test.set << " " << test.text;
        if (encoded.complete()) {
            EXPECT_EQ(decodeBody(encoded.bytes, test.set).text, test.text) << test.set;
        }
    }
}

TEST(MessageBodyText, ControlCharactersAreListedNeverWrittenUnasked) {
    const struct {
        const char* set;
        std::string text;
        std::vector<char32_t> controls;
    } cases[] = {
        // Typed, the escape sequence would read back as one kanji.
        {"ISO-2022-JP", "\x1B$B$3\x1B(B", {0x1B}},
        {"UTF-8", "a\x07" "b\x7F" "c\xC2\x85" "d\x1B" "e\x07", {0x07, 0x7F, 0x85, 0x1B}},
        {"ISO-8859-1", "tab\tand\r\nbreaks\rstay\n", {}},
        {"no-such-set", "\x0C", {0x0C}},
    };
    for (const auto& test : cases) {
        const EncodedBody encoded = encodeBody(test.text, test.set);
        EXPECT_EQ(encoded.controlCharacters, test.controls) << test.set;
        EXPECT_TRUE(encoded.unrepresentable.empty()) << test.set;
        EXPECT_EQ(encoded.complete(), test.controls.empty()) << test.set;
    }
    EXPECT_EQ(withoutControlCharacters("a\x07" "b\x1B$B\tc\r\n\xC2\x85\xC3\xA9"),
              "ab$B\tc\r\n\xC3\xA9");
}

TEST(MessageBodyText, OnlyTableSetsReachTheConverter) {
    // Stored set names are outside input (a crafted accounts or backup file).
    // A name the table does not hold is read and written as the code page, and
    // what comes out is always well-formed UTF-8.
    const struct {
        const char* set;
        std::string bytes;
    } decodes[] = {
        {"UCS-4", "\x7F\xFF\xFF\xFF"},
        {"UCS-4LE", "\xFF\xFF\xFF\x7F"},
        {"UTF-32", std::string("\x00\x11\x00\x00", 4)},
        {"ISO-8859-1//IGNORE", "caf\xE9"},
        {"WCHAR_T", "\xFF\xFF\xFF\xFF"},
    };
    for (const auto& test : decodes) {
        const DecodedBody decoded = decodeBody(test.bytes, test.set);
        EXPECT_TRUE(isWellFormedUtf8(decoded.text)) << test.set;
    }
    // The tests run with the default code page, Windows-1252.
    EXPECT_EQ(decodeBody("\x80", "UCS-4").text, "\xE2\x82\xAC");
    // The converter told to skip what it cannot write used to leave the encoder's
    // count of remaining input below zero.
    EXPECT_EQ(encodeBody("a\xE2\x82\xAC", "ISO-8859-1//IGNORE").bytes, "a\x80");
    EXPECT_EQ(encodeBody("a\xC5\x82", "ISO-8859-1//TRANSLIT").bytes, "a?");
    // Header codes are compared without regard to case.
    EXPECT_EQ(encodeBody("\xC3\xA9", "iso-8859-1").bytes, "\xE9");
    EXPECT_EQ(decodeBody("\xC3\xA9", "utf-8").text, "\xC3\xA9");
}

TEST(MessageBodyText, UndecodableSequencesAreCounted) {
    EXPECT_EQ(decodeBody("caf\xE9 cr\xE8me", "UTF-8").undecodable, 2u);
    EXPECT_EQ(decodeBody("caf\xE9", "ISO-8859-1").undecodable, 0u);
}

TEST(MessageBodyText, CharacterListForPeople) {
    // The tests run with the default code page, Windows-1252: it shows the euro
    // sign (byte 0x80) but has no picture for the others.
    EXPECT_EQ(characterList({0x20AC, 0x0142}, 10), "\"\x80\" (U+20AC), U+0142");
    EXPECT_EQ(characterList({0x1F600, 0xE9}, 10), "U+1F600, \"\xE9\" (U+00E9)");
    EXPECT_EQ(characterList({0x0009, 0x0085}, 10), "U+0009, U+0085");
    EXPECT_EQ(characterList({'a', 'b', 'c'}, 2), "\"a\" (U+0061), \"b\" (U+0062), ...");
    EXPECT_EQ(characterList({}, 2), "");
}

} // namespace
} // namespace postvane
