/*
 * Converts between the slash-separated text forms of property items and their structures.
 * parseDefinition reads a definition string into an ItemDefinition field by field, and missing
 * trailing fields read as empty text. applyParameterText and applyValueText fill an ItemTypeValues
 * from a type's parameter and value texts; the value step reads maxLength, byText, choices,
 * minimum and maximum, so the parameters must be applied first. The two format functions write the
 * fields back in the same order the apply functions read them.
 */
#include "proplist/definition_text.h"

#include "data/text_list.h"
#include "platform/codepage.h"
#include "proplist/font_description.h"
#include "proplist/property_words.h"

#include <algorithm>
#include <vector>

namespace postvane {

namespace {

std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t index) {
    // An index past the end gives empty text, so a short string leaves the remaining fields at
    // whatever empty text parses to.
    return index < fields.size() ? fields[index] : std::string_view();
}

std::uint8_t flagOf(std::string_view word) {
    return isTrueWord(word) ? 1 : 0;
}

// Numbers that land in 8-bit fields keep their low byte only when in range; larger
// numbers saturate instead of wrapping round to a small, wrong value.
std::uint8_t byteOf(std::string_view text) {
    // For example, "300" gives 255 and "-5" gives 0.
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(parseNumber(text), 0, 255));
}

std::uint32_t colorOrNotSet(std::string_view text) {
    // Unreadable colour text gives kColorNotSet instead of a colour.
    return parseColorText(text).value_or(kColorNotSet);
}

} // namespace

std::optional<std::uint8_t> typeOfLetter(std::string_view letter) {
    if (letter.size() != 1)
        return std::nullopt;
    const std::string_view letters(kItemTypeLetters);
    // The type number is the letter's position in kItemTypeLetters, so the order of that string
    // fixes the numbers.
    const std::size_t position = letters.find(letter.front());
    if (position == std::string_view::npos)
        return std::nullopt;
    return static_cast<std::uint8_t>(position);
}

std::optional<ItemDefinition> parseDefinition(std::string_view text) {
    // Fields in order: 0 type letter, 1 label, 2 section, 3 name, 4 tip, 5 key, 6..8 flags, 9
    // height, 10..11 colours, 12 image, 13 data.
    const std::vector<std::string_view> fields = splitFields(text, '/');
    const std::optional<std::uint8_t> type = typeOfLetter(fieldAt(fields, 0));
    if (!type)
        return std::nullopt;
    ItemDefinition definition;
    definition.type = *type;
    definition.label = codepage::cut(fieldAt(fields, 1), kDefinitionTextLimit);
    definition.section = codepage::cut(fieldAt(fields, 2), kDefinitionTextLimit);
    definition.name = codepage::cut(fieldAt(fields, 3), kDefinitionTextLimit);
    definition.tip = codepage::cut(fieldAt(fields, 4), kDefinitionTextLimit);
    definition.key = codepage::cut(fieldAt(fields, 5), kDefinitionKeyLimit);
    definition.disabled = isTrueWord(fieldAt(fields, 6));
    definition.hidden = isTrueWord(fieldAt(fields, 7));
    definition.sizable = isTrueWord(fieldAt(fields, 8));
    definition.height = parseNumber(fieldAt(fields, 9));
    definition.valueColor = colorOrNotSet(fieldAt(fields, 10));
    definition.valueBackColor = colorOrNotSet(fieldAt(fields, 11));
    const std::string_view image = trimBlanks(fieldAt(fields, 12));
    if (!image.empty()) {
        // Splitting at the last comma lets the source itself contain commas: "icons.dll,cur" gives
        // source "icons.dll" and kind "CUR". Without a comma, the whole text is the source and the
        // kind stays empty.
        const std::size_t comma = image.rfind(',');
        definition.imageSource = std::string(trimBlanks(image.substr(0, comma)));
        if (comma != std::string_view::npos)
            definition.imageKind = upperAscii(trimBlanks(image.substr(comma + 1)));
    }
    // A negative number wraps on the cast: -1 becomes 4294967295.
    definition.data = static_cast<std::uint32_t>(parseNumber(fieldAt(fields, 13)));
    return definition;
}

void applyParameterText(std::uint8_t type, std::string_view text, ItemTypeValues& values) {
    const std::vector<std::string_view> fields = splitFields(text, '/');
    switch (type) {
    case PRP_USER:
        values.callback = static_cast<std::uint32_t>(parseNumber(fieldAt(fields, 0)));
        values.userNumber = static_cast<std::uint32_t>(parseNumber(fieldAt(fields, 1)));
        break;
    case PRP_TEXT:
        // Only TEXT reads field 2; it then falls through to the fields it shares with MEMO, so
        // "100/2/1" gives maxLength 100, wordList 2 and password 1.
        values.password = flagOf(fieldAt(fields, 2));
        [[fallthrough]];
    case PRP_MEMO:
        // A negative length becomes 0, which applyValueText takes as no limit.
        values.maxLength = static_cast<std::uint32_t>(std::max(0, parseNumber(fieldAt(fields, 0))));
        values.wordList = byteOf(fieldAt(fields, 1));
        break;
    case PRP_LIST:
        values.choices = std::string(fieldAt(fields, 0));
        values.dropHeight = parseNumber(fieldAt(fields, 1));
        // Any nonzero number is stored as 1.
        values.byText = parseNumber(fieldAt(fields, 2)) != 0 ? 1 : 0;
        break;
    case PRP_BOOL:
        values.wording = flagOf(text);
        break;
    case PRP_FOLDER:
        // BOOL and FOLDER use the whole text unsplit, so a folder prompt may contain '/'.
        values.prompt = std::string(text);
        break;
    case PRP_FILE:
        values.filter = std::string(fieldAt(fields, 0));
        values.save = flagOf(fieldAt(fields, 1));
        break;
    case PRP_FONT:
        values.drawInFont = flagOf(fieldAt(fields, 0));
        values.fitRowHeight = flagOf(fieldAt(fields, 1));
        break;
    case PRP_COLOR:
        values.hideHex = flagOf(fieldAt(fields, 0));
        values.swatchWidth = byteOf(fieldAt(fields, 1));
        break;
    case PRP_INTEGER:
        values.minimum = parseNumber(fieldAt(fields, 0));
        values.maximum = parseNumber(fieldAt(fields, 1));
        values.spin = byteOf(fieldAt(fields, 2));
        values.digits = byteOf(fieldAt(fields, 3));
        break;
    default:
        break;
    }
}

void applyValueText(std::uint8_t type, std::string_view text, ItemTypeValues& values, int dpi) {
    switch (type) {
    case PRP_USER:
    case PRP_FOLDER:
    case PRP_FILE:
        values.text = std::string(text);
        break;
    case PRP_TEXT:
    case PRP_MEMO:
        values.text =
            values.maxLength > 0 ? codepage::cut(text, values.maxLength) : std::string(text);
        break;
    case PRP_LIST:
        values.choice = values.byText != 0 ? choiceOfText(values, text) : parseNumber(text);
        // The choice is kept within 1..the number of choices, and stays 1 when there are none: 5
        // with 3 choices gives 3, and 0 gives 1.
        values.choice = std::clamp(values.choice, 1, std::max(1, choiceCount(values)));
        break;
    case PRP_BOOL:
        values.state = flagOf(text);
        break;
    case PRP_FONT:
        values.font = readFontDescription(text, dpi);
        break;
    case PRP_COLOR:
        // Unreadable colour text becomes 0 here, unlike the "not set" of a definition's colours.
        values.color = parseColorText(text).value_or(0);
        break;
    case PRP_INTEGER: {
        // Swapped bounds still work: minimum 10 and maximum 1 give the range 1..10, so "25"
        // becomes 10.
        const std::int32_t low = std::min(values.minimum, values.maximum);
        const std::int32_t high = std::max(values.minimum, values.maximum);
        values.number = std::clamp(parseNumber(text), low, high);
        break;
    }
    default:
        break;
    }
}

std::string formatParameterText(std::uint8_t type, const ItemTypeValues& values) {
    switch (type) {
    case PRP_USER:
        // Each case writes its fields in the order applyParameterText reads them, so TEXT puts
        // password third, in field 2.
        return formatNumber(values.callback) + "/" + formatNumber(values.userNumber);
    case PRP_TEXT:
        return formatNumber(values.maxLength) + "/" + formatNumber(values.wordList) + "/" +
               formatNumber(values.password);
    case PRP_MEMO:
        return formatNumber(values.maxLength) + "/" + formatNumber(values.wordList);
    case PRP_LIST:
        return values.choices + "/" + formatNumber(values.dropHeight) + "/" +
               formatNumber(values.byText);
    case PRP_BOOL:
        return formatNumber(values.wording);
    case PRP_FOLDER:
        return values.prompt;
    case PRP_FILE:
        return values.filter + "/" + formatNumber(values.save);
    case PRP_FONT:
        return formatNumber(values.drawInFont) + "/" + formatNumber(values.fitRowHeight);
    case PRP_COLOR:
        return formatNumber(values.hideHex) + "/" + formatNumber(values.swatchWidth);
    case PRP_INTEGER:
        return formatNumber(values.minimum) + "/" + formatNumber(values.maximum) + "/" +
               formatNumber(values.spin) + "/" + formatNumber(values.digits);
    default:
        return {};
    }
}

std::string formatValueText(std::uint8_t type, const ItemTypeValues& values, int dpi) {
    switch (type) {
    case PRP_USER:
    case PRP_TEXT:
    case PRP_MEMO:
    case PRP_FOLDER:
    case PRP_FILE:
        return values.text;
    case PRP_LIST:
        // By text, the stored choice number picks its entry from the '|'-separated choices;
        // otherwise the number itself is written.
        return values.byText != 0 ? std::string(itemAt(values.choices, '|', values.choice))
                                  : formatNumber(values.choice);
    case PRP_BOOL:
        return formatNumber(values.state);
    case PRP_FONT:
        // An item without a font writes empty text.
        return values.font ? writeFontDescription(*values.font, dpi) : std::string();
    case PRP_COLOR:
        return formatColorText(values.color);
    case PRP_INTEGER:
        return formatNumber(values.number);
    default:
        return {};
    }
}

} // namespace postvane
