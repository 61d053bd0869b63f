#include "platform/codepage.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace postvane::codepage {
namespace {

// Steps back from the cut over continuation bytes to the start of the character
// the cut would split (at most three: a longer run is malformed and cut as it is).
std::size_t utf8CutLength(std::string_view text, std::size_t maximum) {
    std::size_t length = maximum;
    while (length > 0 && maximum - length < 3 && (std::uint8_t(text[length]) & 0xC0) == 0x80)
        --length;
    return (std::uint8_t(text[length]) & 0xC0) == 0x80 ? maximum : length;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& character : upper)
        if (character >= 'a' && character <= 'z')
            character = char(character - 'a' + 'A');
    return upper;
}

// Other multi-byte character sets: iconv reads the first `maximum` bytes and
// stops before a character that does not end inside them.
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
    return "UTF-8";
}

std::string toUnicodeUtf8(std::string_view text) {
    return std::string(text);
}

std::string fromUtf8(std::string_view utf8) {
    return std::string(utf8);
}

std::string fromUtf16Le(std::string_view bytes) {
    const auto unitAt = [bytes](std::size_t i) {
        return char32_t(std::uint8_t(bytes[i])) | (char32_t(std::uint8_t(bytes[i + 1])) << 8);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendUtf8(out, unit);
            continue;
        }
        // A surrogate pair is one character; a lone surrogate is one broken
        // character and the unit after it stays.
        if (unit <= 0xDBFF && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
            unitAt(i + 2) <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
            continue;
        }
        appendUtf8(out, 0xFFFD);
    }
    return out;
}

std::size_t cutLength(std::string_view text, std::size_t maximum) {
    if (text.size() <= maximum)
        return text.size();
    return utf8CutLength(text, maximum);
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
