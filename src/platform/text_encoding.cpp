/*
 * Turns text bytes whose encoding is not declared into UTF-8. A buffer that passes the strict
 * UTF-8 check is kept as it is, minus a leading byte-order mark; anything else is read byte by
 * byte as Windows-1252. isValidUtf8 walks the text one character at a time through
 * wellFormedLength and stops at the first byte that cannot start or continue a well-formed
 * character. completeUtf8Length serves a reader that gets a file in pieces, so a character split
 * across two reads is held back until its remaining bytes arrive.
 */
#include "platform/text_encoding.h"

#include "platform/codepage.h"

#include <array>
#include <cstdint>

namespace postvane::codepage {
namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to their C1 controls,
// as the platform's own conversion does.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t unicodeOf1252(unsigned char byte) {
    // Bytes outside 0x80..0x9F have the same number as their code point, so only that range needs
    // the table.
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh1252[byte - 0x80] : char16_t(byte);
}

// The length of the well-formed UTF-8 character at `pos`, or 0 when the bytes
// there are not one (RFC 3629: shortest form, no surrogates, at most U+10FFFF).
std::size_t wellFormedLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t at) { return std::uint8_t(text[at]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second-byte range shuts out overlong and forbidden forms: after E0 it must be
        // A0..BF, after ED 80..9F (no surrogates), after F0 90..BF, and after F4 80..8F (nothing
        // past U+10FFFF); C0, C1 and F5..FF fall to the final branch.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before any later byte is read, so a character cut short at the end of
    // the text is rejected instead of being read past the end.
    if (pos + length > text.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = wellFormedLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char byte : text)
        appendUtf8(out, unicodeOf1252(byte));
    return out;
}

std::string textFileToUtf8(std::string_view bytes) {
    if (!isValidUtf8(bytes))
        return windows1252ToUtf8(bytes);
    // The mark is itself valid UTF-8, so it passes the check above and is removed only here.
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::string(bytes);
}

std::string textFileToUtf8(std::string&& bytes) {
    if (!isValidUtf8(bytes))
        return windows1252ToUtf8(bytes);
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.erase(0, kUtf8ByteOrderMark.size());
    return std::move(bytes);
}

std::size_t completeUtf8Length(std::string_view text) {
    // Looks back over at most the last four bytes for a lead byte. With a text ending E2 82, the
    // lead E2 is found at back 2 and needs 3 bytes, so the length drops by 2; with E2 82 AC, it
    // needs 3 at back 3 and the whole text counts.
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const std::uint8_t byte = std::uint8_t(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

} // namespace postvane::codepage
