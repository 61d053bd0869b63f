/*
 * Parses and formats the short texts stored for items: numbers, true/false words and colour texts.
 * It also holds the ASCII case, splitting and name checks they rely on. Case folding uses a local
 * upper() that changes only a to z, so results do not depend on the locale. Colour texts keep the
 * byte order of memory, red first.
 */
#include "proplist/property_words.h"

#include <cctype>
#include <limits>

namespace postvane {

namespace {

// Returns -1 for any character that is not a hex digit. Callers use that to stop parsing.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = upper(c);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

bool isTrueWord(std::string_view text) {
    const std::string word = upperAscii(trimBlanks(text));
    return word == "Y" || word == "YES" || word == "TRUE" || word == "T" || word == "1" ||
           word == "-1";
}

std::int32_t parseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Digits stop being added once the value reaches 2^32, so long runs cannot overflow. For
    // example, "99999999999" stops at 9999999999 and clamps to INT32_MAX. "  -12x" gives -12, and
    // "" or "-" gives 0.
    constexpr long long limit = 1LL << 32;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < limit)
            value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::string formatNumber(long long number) {
    return std::to_string(number);
}

std::optional<std::uint32_t> parseColorText(std::string_view text) {
    text = trimBlanks(text);
    // At least one full hex pair is needed; otherwise there is no colour.
    if (text.size() < 2 || hexDigit(text[0]) < 0 || hexDigit(text[1]) < 0)
        return std::nullopt;
    std::uint32_t color = 0;
    // Reads up to four pairs and stops at the first pair that is not hex or at an odd trailing
    // digit. For example, "FF80" gives 0x80FF and "FF8" gives 0xFF.
    for (std::size_t pair = 0; pair < 4 && pair * 2 + 1 < text.size(); ++pair) {
        const int high = hexDigit(text[pair * 2]);
        const int low = hexDigit(text[pair * 2 + 1]);
        if (high < 0 || low < 0)
            break;
        color |= static_cast<std::uint32_t>(high * 16 + low) << (8 * pair);
    }
    return color;
}

std::string formatColorText(std::uint32_t color) {
    // The output matches the byte order parseColorText reads. For example, 0x000080FF becomes
    // "FF800000".
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int pair = 0; pair < 4; ++pair) {
        const unsigned byte = (color >> (8 * pair)) & 0xFF;
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The fields are views into text, so they stay valid only while text does. For example, "a||b"
// gives "a", "", "b", and an empty text gives one empty field.
std::vector<std::string_view> splitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(begin));
            return fields;
        }
        fields.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

bool isValidName(std::string_view text) {
    // An empty text passes, since no character is rejected.
    for (char c : text) {
        const bool allowed =
            c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace postvane
