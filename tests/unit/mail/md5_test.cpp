// MD5 against the RFC 1321 suite and the padding boundaries, HMAC-MD5 against
// RFC 2202, and the CRAM-MD5 exchange of RFC 2195.
#include "mail/base64.h"
#include "mail/md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// Writes each digest byte as two lowercase hex digits, high nibble first, so the 16-byte digest
// becomes the 32-character text the cases compare against.
std::string hex(const Md5::Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// The input is a std::string so cases can hold repeated or very long texts; the digest is the
// expected lowercase hex.
struct DigestCase {
    std::string input;
    const char* digest;
};

// Each input must give its digest in one call to the static Md5::digest.
TEST(Md5, ReproducesTheRfc1321Suite) {
    const std::vector<DigestCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The input is streamed with a failure, so the failing case is named in the output.
    for (const DigestCase& c : cases)
        EXPECT_EQ(hex(Md5::digest(c.input)), c.digest) << c.input;
}

// Lengths around the 56-byte padding limit and the 64-byte block.
TEST(Md5, PadsCorrectlyAtBlockBoundaries) {
    // A message of 55 bytes still fits the 0x80 marker and the 8-byte length into one 64-byte
    // block (55 + 1 + 8 = 64), while 56 needs a second block. 119 and 120 repeat that edge one
    // block later, and one million bytes runs through many full blocks.
    const std::vector<DigestCase> cases = {
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    // The length is printed instead of the input, so a failure does not dump a million characters.
    for (const DigestCase& c : cases)
        EXPECT_EQ(hex(Md5::digest(c.input)), c.digest) << c.input.size();
}

// Feeding the same bytes through update in pieces must give the same digest as one call, whatever
// piece size is used.
TEST(Md5, PiecewiseUpdatesGiveTheSameDigest) {
    std::string input;
    // The char cast keeps the low byte of i * 31, so the input holds many byte values, not only
    // letters.
    for (int i = 0; i < 300; ++i)
        input += char(i * 31);
    const Md5::Digest whole = Md5::digest(input);
    // These piece sizes make updates that end inside a block, exactly at its end, or cross into
    // the next block.
    for (std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 129u}) {
        Md5 md5;
        // substr clips the last piece at the end of the input. With pieces of 129, the third call
        // gets only 300 - 258 = 42 bytes.
        for (std::size_t offset = 0; offset < input.size(); offset += piece)
            md5.update(std::string_view(input).substr(offset, piece));
        EXPECT_EQ(md5.final(), whole) << piece;
    }
}

// The result must equal the digest of "abc" alone. So final has to reset the state and drop the
// "stale" bytes fed before it.
TEST(Md5, FinalLeavesTheObjectAsNew) {
    Md5 md5;
    md5.update("stale");
    (void)md5.final();
    md5.update("abc");
    EXPECT_EQ(hex(md5.final()), "900150983cd24fb0d6963f7d28e17f72");
}

// HMAC-MD5 is compared through its hex text. The keys are shorter than, equal to and longer than
// the 64-byte block.
TEST(HmacMd5, ReproducesTheRfc2202Vectors) {
    struct Case {
        std::string key;
        std::string message;
        const char* digest;
    };
    // A key made of the bytes 1 through 25 in order; every value fits a char whether it is signed
    // or not.
    std::string key25;
    for (char byte = 1; byte <= 25; ++byte)
        key25 += byte;
    const std::vector<Case> cases = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {key25, std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
        {std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
        // A key of exactly one block is used as it is; one byte more is hashed first.
        {std::string(64, 'k'), "x", "f38420ee2e6c7cd5d9977bffba49d984"},
        {std::string(65, 'k'), "x", "35d6a3481580c58aab0efcc7f04c5e59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HmacMd5Hex(c.key, c.message), c.digest) << c.message;
}

// The server's challenge is decoded, answered with the user name, a blank and
// the HMAC digits, and the answer goes back in base64.
TEST(HmacMd5, AnswersTheRfc2195Challenge) {
    // The challenge arrives in base64. Decoding it must yield the angle-bracketed text checked on
    // the next line.
    const std::string challenge =
        Base64Decode("PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+");
    EXPECT_EQ(challenge, "<1896.697170952@postoffice.reston.mci.net>");
    const std::string answer = "tim " + HmacMd5Hex("tanstaaftanstaaf", challenge);
    EXPECT_EQ(answer, "tim b913a602c7eda7a495b4e6e7334d3890");
    // With 0 as the second argument, the expected encoding of the answer is one unbroken line.
    EXPECT_EQ(Base64Encode(answer, 0), "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw");
}

} // namespace
} // namespace postvane
