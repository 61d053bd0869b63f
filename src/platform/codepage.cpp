#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iconv.h>
#include <mutex>

namespace postvane::codepage {
namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to their C1 controls,
// as the platform's own conversion does.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool usesWindows1252() {
    static const bool is1252 = [] {
        const char* name = std::getenv("POSTVANE_CODEPAGE");
        return name == nullptr || *name == '\0' || std::string_view(name) == "CP1252" ||
               std::string_view(name) == "WINDOWS-1252";
    }();
    return is1252;
}

bool isUtf8() {
    static const bool utf8 = [] {
        const std::string name = codePageName();
        return name == "UTF-8" || name == "UTF8" || name == "utf-8" || name == "utf8";
    }();
    return utf8;
}

char16_t unicodeOf1252(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh1252[byte - 0x80] : char16_t(byte);
}

char byteOf1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] == code)
            return char(0x80 + i);
    return '?';
}

// Decodes one UTF-8 character at `pos`; malformed input yields U+FFFD and one byte.
char32_t nextUtf8(std::string_view text, std::size_t& pos) {
    const unsigned char lead = text[pos];
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0 || pos + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return extra == 0 ? lead : 0xFFFD;
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = text[pos + i];
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return code;
}

std::string convertWithIconv(std::string_view input, const char* from, const char* to) {
    iconv_t handle = iconv_open(to, from);
    if (handle == iconv_t(-1))
        return std::string(input);
    std::string out;
    out.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) != std::size_t(-1))
            break;
        if (errno == E2BIG) {
            const std::size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        // An unconvertible or broken sequence: skip one input unit, write "?".
        const std::size_t unit = std::string_view(from) == "UTF-16LE" ? 2 : 1;
        const std::size_t skip = std::min(unit, inLeft);
        in += skip;
        inLeft -= skip;
        if (outLeft == 0) {
            const std::size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
        *outPtr++ = '?';
        --outLeft;
    }
    out.resize(outPtr - out.data());
    iconv_close(handle);
    return out;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& character : upper)
        if (character >= 'a' && character <= 'z')
            character = char(character - 'a' + 'A');
    return upper;
}

// Steps back from the cut over continuation bytes to the start of the character
// the cut would split (at most three: a longer run is malformed and cut as it is).
std::size_t utf8CutLength(std::string_view text, std::size_t maximum) {
    std::size_t length = maximum;
    while (length > 0 && maximum - length < 3 && (std::uint8_t(text[length]) & 0xC0) == 0x80)
        --length;
    return (std::uint8_t(text[length]) & 0xC0) == 0x80 ? maximum : length;
}

// Other multi-byte code pages: iconv reads the first `maximum` bytes and stops
// before a character that does not end inside them.
std::size_t iconvCutLength(const char* codePage, std::string_view text, std::size_t maximum) {
    iconv_t handle = iconv_open("UTF-32LE", codePage);
    if (handle == iconv_t(-1))
        return maximum;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = maximum;
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != std::size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        if (errno != EILSEQ)
            break; // EINVAL: an incomplete character at the cut
        ++in;      // a broken byte is cut like a character
        --inLeft;
    }
    iconv_close(handle);
    return maximum - inLeft;
}
} // namespace

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

std::string codePageName() {
    const char* name = std::getenv("POSTVANE_CODEPAGE");
    return (name == nullptr || *name == '\0') ? std::string("WINDOWS-1252") : std::string(name);
}

std::string toUnicodeUtf8(std::string_view text) {
    if (isUtf8())
        return std::string(text);
    if (!usesWindows1252())
        return convertWithIconv(text, codePageName().c_str(), "UTF-8");
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char byte : text)
        appendUtf8(out, unicodeOf1252(byte));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    if (isUtf8())
        return std::string(utf8);
    if (!usesWindows1252())
        return convertWithIconv(utf8, "UTF-8", codePageName().c_str());
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out += byteOf1252(nextUtf8(utf8, pos));
    return out;
}

std::string fromUtf16Le(std::string_view bytes) {
    if (!usesWindows1252())
        return convertWithIconv(bytes.substr(0, bytes.size() & ~std::size_t(1)), "UTF-16LE",
                                codePageName().c_str());
    const auto unitAt = [bytes](std::size_t i) {
        return char32_t(std::uint8_t(bytes[i])) | (char32_t(std::uint8_t(bytes[i + 1])) << 8);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate pair is one character outside the code page; a lone
            // surrogate is one broken character and the unit after it stays.
            if (unit <= 0xDBFF && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
                unitAt(i + 2) <= 0xDFFF)
                i += 2;
            out += '?';
            continue;
        }
        out += byteOf1252(unit);
    }
    return out;
}

std::size_t cutLength(std::string_view text, std::size_t maximum) {
    if (text.size() <= maximum || usesWindows1252())
        return std::min(text.size(), maximum); // single-byte: every byte is a character
    if (isUtf8())
        return utf8CutLength(text, maximum);
    return iconvCutLength(codePageName().c_str(), text, maximum);
}

std::size_t cutLengthIn(std::string_view codePage, std::string_view text, std::size_t maximum) {
    if (text.size() <= maximum)
        return text.size();
    const std::string name = upperCase(codePage);
    if (name.empty() || name == "CP1252" || name == "WINDOWS-1252")
        return maximum;
    if (name == "UTF-8" || name == "UTF8")
        return utf8CutLength(text, maximum);
    return iconvCutLength(name.c_str(), text, maximum);
}

} // namespace postvane::codepage
