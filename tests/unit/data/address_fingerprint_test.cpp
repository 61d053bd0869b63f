// Fingerprints: capitals lowered word by word (and nothing else), equal
// fingerprints for texts equal in any ASCII case, different ones for texts that
// differ anywhere - in the tail, in length, by a zero byte, or by bytes above 0x7F.
#include "data/address_fingerprint.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <unordered_set>
#include <vector>

namespace postvane {
namespace {

using namespace std::string_literals;

TEST(AddressFingerprint, LowersOnlyAsciiCapitals) {
    std::string all(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        all[std::size_t(byte)] = char(byte);
    for (std::size_t place = 0; place < all.size(); place += 8) {
        std::uint64_t word = 0;
        // The copy puts byte place+index at bits 8*index on a little-endian host, which is how the
        // check below reads each lowered byte.
        std::memcpy(&word, all.data() + place, 8);
        const std::uint64_t lowered = lowerAsciiWord(word);
        for (std::size_t index = 0; index < 8; ++index) {
            const auto byte = static_cast<unsigned char>(all[place + index]);
            // Only A to Z gain 32; every other byte, including those above 0x7F, must come back
            // unchanged.
            const auto expected = (byte >= 'A' && byte <= 'Z') ? byte + 32 : byte;
            EXPECT_EQ((lowered >> (8 * index)) & 0xFF, expected) << int(byte);
        }
        // hasUpperAscii on the same eight bytes must be true exactly when lowering changed the
        // word.
        EXPECT_EQ(hasUpperAscii(all.substr(place, 8)), lowered != word) << place;
    }
}

TEST(AddressFingerprint, EqualInAnyCaseAndDifferentOtherwise) {
    EXPECT_EQ(caseBlindFingerprint("Anna.Berg@Example.ORG"),
              caseBlindFingerprint("anna.berg@example.org"));
    // textFingerprint keeps case, yet on text already in lower case it equals the case-blind one.
    EXPECT_NE(textFingerprint("Anna@x.org"), textFingerprint("anna@x.org"));
    EXPECT_EQ(textFingerprint("anna@x.org"), caseBlindFingerprint("anna@x.org"));
    const std::vector<std::string> texts = {
        ""s, "\0"s, "\0\0"s, "a"s, "a\0"s, "abcdefgh"s, "abcdefgh\0"s, "abcdefghi"s,
        "abcdefgi"s, "bbcdefgh"s, "abcdefghabcdefgh"s, "abcdefghabcdefgx"s, "\xc1"s, "\xe1"s,
        "member.1.2@example.org"s, "member.2.1@example.org"s, "member.12@example.org"s};
    std::unordered_set<std::uint64_t> seen;
    // Each insert must add a new value, so no two of these texts, such as the single high bytes
    // 0xC1 and 0xE1 that differ by 0x20, may share a fingerprint.
    for (const std::string& text : texts)
        EXPECT_TRUE(seen.insert(caseBlindFingerprint(text)).second) << text;
}

TEST(AddressFingerprint, ItemsOfAList) {
    const ItemFingerprints prints = fingerprintItems("a@x.org,,B@x.org");
    ASSERT_EQ(prints.byItem.size(), 3u);
    EXPECT_EQ(prints.byItem[0], caseBlindFingerprint("a@x.org"));
    // The empty item between two commas keeps its place with the fingerprint of the empty text,
    // while the empty list below gives no items at all.
    EXPECT_EQ(prints.byItem[1], caseBlindFingerprint(""));
    EXPECT_EQ(prints.byItem[2], caseBlindFingerprint("b@x.org"));
    EXPECT_TRUE(prints.hasUpperCase);
    EXPECT_TRUE(fingerprintItems("").byItem.empty());
    EXPECT_FALSE(fingerprintItems("a@x.org,b").hasUpperCase);
}

} // namespace
} // namespace postvane
