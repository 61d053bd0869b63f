/*
 * Encodes bytes as base64 with optional CR LF breaks, and decodes base64 text leniently. Encoding
 * packs each three-byte group into 24 bits and emits four characters, padding a short last group
 * with "=". Decoding rebuilds 24 bits per four-character group and keeps only the bytes its
 * padding or the end of the text allows.
 */
#include "mail/base64.h"

#include <algorithm>
#include <cstdint>

namespace postvane {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// "/" and every character outside the alphabet count as 63.
std::uint32_t sextetOf(char character) {
    if (character >= 'A' && character <= 'Z')
        return std::uint32_t(character - 'A');
    if (character >= 'a' && character <= 'z')
        return std::uint32_t(character - 'a') + 26;
    if (character >= '0' && character <= '9')
        return std::uint32_t(character - '0') + 52;
    if (character == '+')
        return 62;
    return 63;
}

void encodeGroup(std::string& out, std::string_view group) {
    // Each byte goes through uint8_t first, so bytes of 0x80 and above are not sign-extended into
    // the high bits.
    std::uint32_t bits = std::uint32_t(std::uint8_t(group[0])) << 16;
    if (group.size() > 1)
        bits |= std::uint32_t(std::uint8_t(group[1])) << 8;
    if (group.size() > 2)
        bits |= std::uint32_t(std::uint8_t(group[2]));
    out += kAlphabet[(bits >> 18) & 0x3F];
    out += kAlphabet[(bits >> 12) & 0x3F];
    out += group.size() > 1 ? kAlphabet[(bits >> 6) & 0x3F] : '=';
    out += group.size() > 2 ? kAlphabet[bits & 0x3F] : '=';
}

// How many bytes a group of four characters yields. A group cut short by the
// end of the text counts its missing characters as "=".
std::size_t decodedLength(std::string_view group) {
    if (group.size() < 2)
        return 0; // one character carries less than a byte
    if (group.size() < 3 || group[2] == '=')
        return 1;
    if (group.size() < 4 || group[3] == '=')
        return 2;
    return 3;
}

} // namespace

std::string Base64Encode(std::string_view bytes, int breakInterval) {
    const std::size_t interval =
        breakInterval > 0 ? std::size_t(breakInterval) + std::size_t(breakInterval % 2) : 0;
    std::string out;
    const std::size_t groups = (bytes.size() + 2) / 3;
    out.reserve(groups * 4 + (interval != 0 ? 2 * (bytes.size() / interval) : 0));
    for (std::size_t offset = 0; offset < bytes.size(); offset += 3) {
        // The offset steps by 3, so a break comes only at common multiples of 3 and the interval.
        // An interval of 16 breaks before bytes 48, 96 and so on.
        if (interval != 0 && offset != 0 && offset % interval == 0)
            out += "\r\n";
        encodeGroup(out, bytes.substr(offset, 3));
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    // Text from the first NUL on is ignored. With no NUL, find gives npos and min keeps the whole
    // text.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    for (std::size_t offset = 0; offset < text.size(); offset += 4) {
        const std::string_view group = text.substr(offset, 4);
        const std::size_t length = decodedLength(group);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
            bits = (bits << 6) | (i < group.size() ? sextetOf(group[i]) : 0);
        const char decoded[3] = {char(bits >> 16), char(bits >> 8), char(bits)};
        out.append(decoded, length);
    }
    return out;
}

} // namespace postvane
