// Base64 as the AUTH exchanges and attachments use it: RFC 4648 vectors, line
// breaking, the lenient decoder and its behaviour on garbage.
#include "mail/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace postvane {
namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

const std::vector<Vector> kRfc4648 = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

std::string allBytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

TEST(Base64, EncodesTheRfc4648Vectors) {
    for (const Vector& v : kRfc4648) {
        EXPECT_EQ(Base64Encode(v.bytes, 0), v.text) << v.bytes;
        EXPECT_EQ(Base64Encode(v.bytes, 16), v.text) << v.bytes;
        EXPECT_EQ(Base64Decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, EncodesTheWholeAlphabet) {
    const std::string bytes("\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51"
                            "\x55\x97\x61\x96\x9b\x71\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a"
                            "\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb\xf3\xdf\xbf",
                            48);
    EXPECT_EQ(Base64Encode(bytes, 0),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64, BreakIntervalSixteenMakesLinesOfSixtyFour) {
    struct Case {
        std::size_t inputLength;
        std::vector<std::size_t> lineLengths;
    };
    const std::vector<Case> cases = {
        {47, {64}}, {48, {64}}, {49, {64, 4}}, {96, {64, 64}}, {100, {64, 64, 8}}, {0, {}},
    };
    for (const Case& c : cases) {
        const std::string text = Base64Encode(allBytes(c.inputLength), 16);
        std::vector<std::size_t> lengths;
        std::size_t begin = 0;
        while (begin < text.size()) {
            const std::size_t end = std::min(text.find("\r\n", begin), text.size());
            lengths.push_back(end - begin);
            begin = end + 2;
        }
        EXPECT_EQ(lengths, c.lineLengths) << c.inputLength;
        EXPECT_FALSE(text.ends_with("\r\n")) << c.inputLength;
    }
}

TEST(Base64, OddIntervalIsRaisedByOne) {
    const std::string bytes = allBytes(200);
    EXPECT_EQ(Base64Encode(bytes, 15), Base64Encode(bytes, 16));
    // Interval 2: a break before every 6th byte, lines of 8 characters.
    EXPECT_EQ(Base64Encode("foobarfoobarfo", 1), "Zm9vYmFy\r\nZm9vYmFy\r\nZm8=");
}

TEST(Base64, DecodeGivesBackAnyUnbrokenEncoding) {
    for (std::size_t length = 0; length < 300; ++length) {
        const std::string bytes = allBytes(length);
        ASSERT_EQ(Base64Decode(Base64Encode(bytes, 0)), bytes) << length;
    }
}

TEST(Base64, LineBreakInsideDecodesToOtherBytes) {
    const std::string bytes = allBytes(96);
    const std::string broken = Base64Encode(bytes, 16);
    ASSERT_NE(broken.find("\r\n"), std::string::npos);
    EXPECT_NE(Base64Decode(broken), bytes);
}

TEST(Base64, DecoderMapsEveryOtherCharacterTo63) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"////", "\xff\xff\xff"},
        {"!!!!", "\xff\xff\xff"},       // outside the alphabet: 63 like "/"
        {"\x80\xff~ ", "\xff\xff\xff"}, // high bytes and blanks as well
        {"Zg=x", "f"},                  // "=" third: one byte, whatever follows
        {"Zm8=", "fo"},                 // "=" only fourth: two bytes
        {"Zg==Zm8=Zm9v", "ffofoo"},     // decoding goes on after a "=" group
        {"=Zm9", "\xfd\x99\xbd"},       // "=" first counts as 63
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
}

TEST(Base64, DecoderStopsAtTheEndOfTheText) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"Zm9vYg", "foob"}, // a short last group counts its missing characters as "="
        {"Zm9vYmE", "fooba"},
        {"Zm9vY", "foo"},                      // a lone character carries no whole byte
        {std::string("Zm9v\0Zm9v", 9), "foo"}, // a NUL ends the text
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
}

// Garbage of every length never makes the decoder read or write out of bounds
// (the sanitizers watch) and never yields more than three bytes per four characters.
TEST(Base64, GarbageDecodesWithinBounds) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 2000; ++round) {
        std::string garbage(random() % 70, '\0');
        for (char& character : garbage)
            character = char(random() % 256);
        // The decoder reads the text as a view: give it no terminating NUL to lean on.
        const std::vector<char> exact(garbage.begin(), garbage.end());
        const std::string decoded = Base64Decode(std::string_view(exact.data(), exact.size()));
        ASSERT_LE(decoded.size(), (garbage.size() + 3) / 4 * 3);
    }
}

} // namespace
} // namespace postvane
