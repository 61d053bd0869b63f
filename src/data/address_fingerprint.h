// address_fingerprint: 64-bit fingerprints of texts, so two lists in the same
// order can be matched row by row without reading both texts again, and values
// found in a table quickly. Different fingerprints prove the texts differ; two
// different texts share one by a chance of about 2^-64.
//
//   caseBlindFingerprint(text)   the fingerprint of an address, ignoring ASCII
//                                case: the text is read eight bytes at a time,
//                                capitals lowered, each word folded in by a
//                                64x64->128-bit multiply
//   textFingerprint(text)        the same with every byte as it is
//   lowerAsciiWord(word)         the eight bytes of `word` with 'A'-'Z' lowered
//   hasUpperAscii(text)          whether any byte of `text` is 'A'-'Z'
//   fingerprintItems(list)       the case-blind fingerprint of every item of a ","
//                                separated list, by item number - 1 (an empty
//                                item too, none for an empty list), and whether
//                                the list has capitals; read in text order
#pragma once

#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace postvane {

namespace fingerprint_detail {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of each byte that is 'A'-'Z' (a byte with its high bit set never is).
constexpr std::uint64_t upperBits(std::uint64_t word) {
    const std::uint64_t low7 = word & ~kHighBits;
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;
    return atLeastA & ~aboveZ & ~word & kHighBits;
}

inline std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

// Bytes [place, place + 8) of a text as a word, zeros past its end.
inline std::uint64_t wordAt(std::string_view text, std::size_t place) {
    std::uint64_t word = 0;
    if (place + 8 <= text.size())
        std::memcpy(&word, text.data() + place, 8);
    else if (place < text.size())
        std::memcpy(&word, text.data() + place, text.size() - place);
    return word;
}

inline constexpr std::uint64_t kSeed = 0xa0761d6478bd642full;
inline constexpr std::uint64_t kMultiplier = 0xe7037ed1a0b428dbull;

} // namespace fingerprint_detail

constexpr std::uint64_t lowerAsciiWord(std::uint64_t word) {
    return word | (fingerprint_detail::upperBits(word) >> 2); // 0x80 >> 2 is the case bit
}

inline bool hasUpperAscii(std::string_view text) {
    std::uint64_t found = 0; // no early exit: the loop runs on whole words
    for (std::size_t place = 0; place < text.size(); place += 8)
        found |= fingerprint_detail::upperBits(fingerprint_detail::wordAt(text, place));
    return found != 0;
}

namespace fingerprint_detail {

template <bool kCaseBlind>
std::uint64_t fingerprint(std::string_view text) {
    const auto prepared = [](std::uint64_t word) {
        return kCaseBlind ? lowerAsciiWord(word) : word;
    };
    std::uint64_t hash = kSeed ^ text.size();
    std::size_t place = 0;
    for (; place + 8 < text.size(); place += 8)
        hash = fold(hash ^ prepared(wordAt(text, place)), kMultiplier);
    return fold(hash ^ prepared(wordAt(text, place)) ^ kSeed, kMultiplier ^ text.size());
}

} // namespace fingerprint_detail

inline std::uint64_t caseBlindFingerprint(std::string_view text) {
    return fingerprint_detail::fingerprint<true>(text);
}

inline std::uint64_t textFingerprint(std::string_view text) {
    return fingerprint_detail::fingerprint<false>(text);
}

struct ItemFingerprints {
    LargeVector<std::uint64_t> byItem;
    bool hasUpperCase = false;
};

ItemFingerprints fingerprintItems(std::string_view list);

} // namespace postvane
