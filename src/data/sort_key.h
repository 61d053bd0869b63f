// sort_key: eight bytes of a text as one number, so a sort compares texts a word
// at a time instead of byte by byte.
//
//   sortKeyAt(text, depth)   bytes [depth, depth + 8) of `text` as a big-endian
//                            number, padded with zeros: comparing two keys compares
//                            those bytes in unsigned byte order, and a shorter text
//                            sorts before (or, when it ends in zeros, equal to) a
//                            longer one that begins with it
//   kSortKeyBytes            the 8 bytes a key covers
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kSortKeyBytes = 8;

inline std::uint64_t sortKeyAt(std::string_view text, std::size_t depth) {
    const std::size_t available = text.size() > depth ? text.size() - depth : 0;
    if (available >= kSortKeyBytes) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + depth, kSortKeyBytes);
        if constexpr (std::endian::native == std::endian::little)
            bytes = __builtin_bswap64(bytes);
        return bytes;
    }
    std::uint64_t key = 0;
    for (std::size_t index = 0; index < available; ++index)
        key |= std::uint64_t(static_cast<unsigned char>(text[depth + index])) << (56 - 8 * index);
    return key;
}

} // namespace postvane
