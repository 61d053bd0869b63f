/*
 * Converts fonts between FontDescription and the comma-separated text form. Reading splits the
 * text at commas, trims each field and fills the font, turning points into pixels. Writing builds
 * eight fields, turns the pixel height back into points, joins the fields with ", " and strips
 * trailing separators. Both directions convert through mulDiv, and a dpi that is not positive
 * counts as 96. The character-set table is searched by word when reading and by value when
 * writing.
 */
#include "proplist/font_description.h"

#include "platform/codepage.h"
#include "proplist/property_words.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace postvane {

namespace {

struct CharacterSetEntry {
    const char* word;
    std::uint8_t set;
};

// The words are matched against upper-cased input. characterSetName skips the entry with set 0, so
// ANSI writes an empty field.
constexpr std::array<CharacterSetEntry, 17> kCharacterSets{{
    {"ANSI", 0},
    {"ARABIC", 178},
    {"BALTIC", 186},
    {"CHINESEBIG5", 136},
    {"EASTEUROPE", 238},
    {"GREEK", 161},
    {"HANGUL", 129},
    {"HEBREW", 177},
    {"JOHAB", 130},
    {"MAC", 77},
    {"OEM", 255},
    {"RUSSIAN", 204},
    {"SHIFTJIS", 128},
    {"SYMBOL", 2},
    {"THAI", 222},
    {"TURKISH", 162},
    {"VIETNAMESE", 163},
}};

constexpr int kDefaultDpi = 96;

int usableDpi(int dpi) {
    // Substituting 96 keeps the divisor of the point-to-pixel conversion from ever being zero or
    // negative.
    return dpi > 0 ? dpi : kDefaultDpi;
}

// An attribute field: set when it starts with `letter` or is a nonzero number.
bool attributeSet(std::string_view field, char letter) {
    if (field.empty())
        return false;
    // `letter - 'A' + 'a'` is the lower-case letter, so "bold" and "Bold" both count. Otherwise
    // "1" counts as set and "0" does not.
    if (field.front() == letter || field.front() == letter - 'A' + 'a')
        return true;
    return parseNumber(field) != 0;
}

std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t index) {
    // A field past the end reads as empty, so "Arial, 12" gives regular weight, no attributes and
    // the default character set.
    return index < fields.size() ? trimBlanks(fields[index]) : std::string_view();
}

} // namespace

int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Every product of two ints fits 64 bits; the quotient is kept within
    // -INT_MAX..INT_MAX so that negating the result is always defined.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t divisor = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor before dividing the magnitude rounds halves away from zero.
    // mulDiv(3, 1, 2) gives (3 + 1) / 2 = 2, and mulDiv(-3, 1, 2) gives -2.
    const std::uint64_t magnitude =
        (std::uint64_t(product < 0 ? -product : product) + std::uint64_t(divisor / 2)) /
        std::uint64_t(divisor);
    // A quotient larger than INT_MAX, such as INT_MAX * 2 / 1, is capped at INT_MAX.
    const std::int64_t limited = std::int64_t(std::min<std::uint64_t>(magnitude, INT_MAX));
    return static_cast<int>(negative ? -limited : limited);
}

int fontHeightMagnitude(int height) {
    // Widening to 64 bits first makes negating INT_MIN defined.
    const std::int64_t magnitude = height < 0 ? -std::int64_t(height) : std::int64_t(height);
    return static_cast<int>(std::min<std::int64_t>(magnitude, kMaximumFontHeight));
}

std::uint8_t characterSetByWord(std::string_view word) {
    const std::string upper = upperAscii(word);
    for (const CharacterSetEntry& entry : kCharacterSets)
        if (upper == entry.word)
            return entry.set;
    // A word not in the table gives 1, the same default as an empty field.
    return 1;
}

std::string characterSetName(std::uint8_t set) {
    for (const CharacterSetEntry& entry : kCharacterSets)
        if (entry.set == set && set != 0)
            return std::string(entry.word) + "_CHARSET";
    return {};
}

std::optional<FontDescription> readFontDescription(std::string_view text, int dpi) {
    const std::vector<std::string_view> fields = splitFields(text, ',');
    const std::string_view face = fieldAt(fields, 0);
    if (face.empty())
        return std::nullopt;
    FontDescription font;
    font.face = codepage::cut(face, FontDescription::kMaximumFaceLength);
    // Size 12 at 96 dpi gives mulDiv(12, 96, 72) = 16, which is stored as height -16. A huge size
    // is clamped to 2000 before it is negated.
    font.height = -std::clamp(mulDiv(parseNumber(fieldAt(fields, 1)), usableDpi(dpi), 72),
                              -kMaximumFontHeight, kMaximumFontHeight);
    // Only the two weights 700 and 400 are produced.
    font.weight = attributeSet(fieldAt(fields, 2), 'B') ? 700 : 400;
    font.italic = attributeSet(fieldAt(fields, 3), 'I');
    font.underline = attributeSet(fieldAt(fields, 4), 'U');
    font.strikeOut = attributeSet(fieldAt(fields, 5), 'S');
    const double angle = std::atof(std::string(fieldAt(fields, 6)).c_str());
    // An angle outside the open range (-3600, 3600) leaves escapement and orientation as
    // constructed. "45" gives 450 and "12.5" gives 125.
    if (angle > -3600.0 && angle < 3600.0)
        font.escapement = font.orientation = static_cast<int>(angle * 10.0);
    const std::string_view setField = fieldAt(fields, 7);
    font.charSet =
        setField.empty() ? 1 : characterSetByWord(setField.substr(0, setField.find('_')));
    return font;
}

std::string writeFontDescription(const FontDescription& font, int dpi) {
    std::string angle;
    if (font.orientation != 0) {
        char buffer[32];
        // Tenths of a degree become one decimal: orientation 450 writes "45.0".
        std::snprintf(buffer, sizeof buffer, "%.1f", font.orientation / 10.0);
        angle = buffer;
    }
    // The magnitude is used, so positive and negative heights write the same size. Height -16 at
    // 96 dpi gives mulDiv(16, 72, 96) = (1152 + 48) / 96 = 12.
    const int height = fontHeightMagnitude(font.height);
    const std::array<std::string, 8> fields{
        font.face,
        formatNumber(mulDiv(height, 72, usableDpi(dpi))),
        font.weight > 400 ? "Bold" : "",
        font.italic ? "Italic" : "",
        font.underline ? "Underlined" : "",
        font.strikeOut ? "Strikeout" : "",
        angle,
        characterSetName(font.charSet),
    };
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i == 0 ? "" : ", ") + fields[i];
    // Empty fields inside the text stay, so each attribute keeps the position readFontDescription
    // reads it from ("Arial, 12, , Italic"). Only empty fields at the end are stripped: "Arial,
    // 12, , , , , , " becomes "Arial, 12".
    while (!text.empty() && (text.back() == ',' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace postvane
