#include "proplist/property_item.h"

#include "data/text_list.h"
#include "platform/codepage.h"
#include "proplist/property_words.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace postvane {

std::string_view textOf(const char* text) {
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// strnlen stops at the first NUL inside the length: "ab\0cd" with length 5 gives "ab".
std::string_view textOf(const char* text, std::uint32_t length) {
    if (text == nullptr)
        return {};
    return std::string_view(text, strnlen(text, length));
}

void copyTextOut(std::string_view text, char* buffer, std::int64_t size) {
    if (buffer == nullptr || size < 1)
        return;
    // The whole buffer is zeroed first, so the byte after the copy is the terminator and no old
    // contents remain; codepage::cutLength decides how much fits in size - 1 bytes, so size 4 with
    // "hello" copies at most 3 bytes.
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    const std::size_t length = codepage::cutLength(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
}

namespace {

bool isTextType(std::uint8_t type) {
    return type == PRP_USER || type == PRP_TEXT || type == PRP_MEMO || type == PRP_FOLDER ||
           type == PRP_FILE;
}

// Only T and M with a non-zero limit are cut; the limit counts bytes of the stored text, so
// maxLength 5 with an 8-byte text keeps what codepage::cut allows within 5.
void cutToMaximumLength(std::uint8_t type, ItemTypeValues& values) {
    if ((type == PRP_TEXT || type == PRP_MEMO) && values.maxLength > 0 &&
        values.text.size() > values.maxLength)
        values.text = codepage::cut(values.text, values.maxLength);
}

// Each type takes one value field; unlisted types copy nothing. For F a null font pointer empties
// the stored font instead of keeping the old one.
void copyValueIn(std::uint8_t type, const PropertyTypeData& from, ItemTypeValues& to) {
    if (isTextType(type))
        to.text = std::string(textOf(from.text, from.textLength));
    else if (type == PRP_LIST)
        to.choice = from.choice;
    else if (type == PRP_BOOL)
        to.state = from.state;
    else if (type == PRP_FONT)
        to.font = from.font != nullptr ? std::optional<FontDescription>(*from.font) : std::nullopt;
    else if (type == PRP_COLOR)
        to.color = from.color;
    else if (type == PRP_INTEGER)
        to.number = from.number;
}

void copyParametersIn(std::uint8_t type, const PropertyTypeData& from, ItemTypeValues& to) {
    switch (type) {
    case PRP_USER:
        to.callback = from.callback;
        to.userNumber = from.userNumber;
        break;
    case PRP_TEXT:
        to.password = from.password;
        [[fallthrough]];
    case PRP_MEMO:
        to.maxLength = from.maxLength;
        to.wordList = from.wordList;
        break;
    case PRP_LIST:
        to.choices = std::string(textOf(from.choices, from.choicesLength));
        to.dropHeight = from.dropHeight;
        to.byText = from.byText;
        break;
    case PRP_BOOL:
        to.wording = from.wording;
        break;
    case PRP_FOLDER:
        to.prompt = std::string(textOf(from.prompt, from.promptLength));
        break;
    case PRP_FILE:
        to.filter = std::string(textOf(from.filter, from.filterLength));
        to.save = from.save;
        break;
    case PRP_FONT:
        to.fixedPitch = from.fixedPitch;
        to.drawInFont = from.drawInFont;
        to.fitRowHeight = from.fitRowHeight;
        break;
    case PRP_COLOR:
        to.hideHex = from.hideHex;
        to.swatchWidth = from.swatchWidth;
        break;
    case PRP_INTEGER:
        to.minimum = from.minimum;
        to.maximum = from.maximum;
        to.spin = from.spin;
        to.digits = from.digits;
        break;
    default:
        break;
    }
}

// A type text out: a null pointer asks for the length; otherwise the length field
// is the buffer size and receives the number of bytes written.
void copyTypeTextOut(std::string_view text, char* buffer, std::uint32_t& length) {
    if (buffer == nullptr) {
        length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX));
        return;
    }
    copyTextOut(text, buffer, length);
    // The length field then holds the bytes actually written, counted up to the first NUL: a
    // 10-byte buffer and a 20-byte text report at most 9. A zero size writes nothing and reports
    // 0.
    length = length == 0 ? 0 : static_cast<std::uint32_t>(strnlen(buffer, length));
}

// Texts go through copyTypeTextOut, so a null text pointer receives only the length; the font is
// written only when the caller supplied a font pointer, as a default FontDescription when none is
// stored.
void copyValueOut(std::uint8_t type, const ItemTypeValues& from, PropertyTypeData& to) {
    if (isTextType(type))
        copyTypeTextOut(from.text, to.text, to.textLength);
    else if (type == PRP_LIST)
        to.choice = from.choice;
    else if (type == PRP_BOOL)
        to.state = from.state;
    else if (type == PRP_FONT && to.font != nullptr)
        *to.font = from.font.value_or(FontDescription{});
    else if (type == PRP_COLOR)
        to.color = from.color;
    else if (type == PRP_INTEGER)
        to.number = from.number;
}

void copyParametersOut(std::uint8_t type, const ItemTypeValues& from, PropertyTypeData& to) {
    switch (type) {
    case PRP_USER:
        to.callback = from.callback;
        to.userNumber = from.userNumber;
        break;
    case PRP_TEXT:
        to.password = from.password;
        [[fallthrough]];
    case PRP_MEMO:
        to.maxLength = from.maxLength;
        to.wordList = from.wordList;
        break;
    case PRP_LIST:
        copyTypeTextOut(from.choices, to.choices, to.choicesLength);
        to.dropHeight = from.dropHeight;
        to.byText = from.byText;
        break;
    case PRP_BOOL:
        to.wording = from.wording;
        break;
    case PRP_FOLDER:
        copyTypeTextOut(from.prompt, to.prompt, to.promptLength);
        break;
    case PRP_FILE:
        copyTypeTextOut(from.filter, to.filter, to.filterLength);
        to.save = from.save;
        break;
    case PRP_FONT:
        to.fixedPitch = from.fixedPitch;
        to.drawInFont = from.drawInFont;
        to.fitRowHeight = from.fitRowHeight;
        break;
    case PRP_COLOR:
        to.hideHex = from.hideHex;
        to.swatchWidth = from.swatchWidth;
        break;
    case PRP_INTEGER:
        to.minimum = from.minimum;
        to.maximum = from.maximum;
        to.spin = from.spin;
        to.digits = from.digits;
        break;
    default:
        break;
    }
}

} // namespace

void copyTypeDataIn(std::uint8_t type, const PropertyTypeData& from, std::uint32_t mask,
                    ItemTypeValues& to) {
    // Parameters come before the value, so a new maximum length and a new text arriving together
    // are cut against the new limit; the cut runs whatever the mask, so lowering the limit alone
    // also shortens the stored text.
    if ((mask & PRPF_PARAMS) != 0)
        copyParametersIn(type, from, to);
    if ((mask & PRPF_VALUE) != 0)
        copyValueIn(type, from, to);
    cutToMaximumLength(type, to);
}

void copyTypeDataOut(std::uint8_t type, const ItemTypeValues& from, std::uint32_t mask,
                     PropertyTypeData& to) {
    // Nothing is cut on the way out; only the caller's buffer sizes limit texts.
    if ((mask & PRPF_PARAMS) != 0)
        copyParametersOut(type, from, to);
    if ((mask & PRPF_VALUE) != 0)
        copyValueOut(type, from, to);
}

int choiceCount(const ItemTypeValues& values) {
    if (values.choices.empty())
        return 0;
    return static_cast<int>(countItems(values.choices, '|'));
}

std::int32_t choiceOfText(const ItemTypeValues& values, std::string_view text) {
    std::int32_t index = 0;
    std::int32_t found = 0;
    // Choices are numbered from 1 and the first case-insensitive match wins: "Red|Green|Blue" with
    // "green" gives 2, and "grey" gives 1.
    forEachItem(values.choices, '|', [&](std::string_view choice) {
        ++index;
        if (found == 0 && equalsIgnoringCase(choice, text))
            found = index;
    });
    return found == 0 ? 1 : found;
}

void clampItemValue(StoredItem& item) {
    ItemTypeValues& values = item.values;
    if (item.type == PRP_INTEGER) {
        // A reversed range is swapped before clamping: minimum 10, maximum 0 and number 15 become
        // 0..10 with number 10.
        if (values.minimum > values.maximum)
            std::swap(values.minimum, values.maximum);
        values.number = std::clamp(values.number, values.minimum, values.maximum);
    } else if (item.type == PRP_LIST) {
        // The upper bound is at least 1, so an L item with no choices ends with choice 1, and the
        // default choice 0 becomes 1 too.
        values.choice = std::clamp(values.choice, 1, std::max(1, choiceCount(values)));
    }
}

// `values` is non-const because the record's text fields are writable char pointers into its
// strings; changing those strings can invalidate them. The font is copied into the caller's
// `font`, so data.font points at caller-owned storage, and it is set only when a font is stored.
PropertyTypeData exchangeView(ItemTypeValues& values, FontDescription& font) {
    PropertyTypeData data;
    data.text = values.text.data();
    data.textLength = static_cast<std::uint32_t>(values.text.size());
    data.choice = values.choice;
    data.state = values.state;
    if (values.font) {
        font = *values.font;
        data.font = &font;
    }
    data.color = values.color;
    data.number = values.number;
    data.callback = values.callback;
    data.userNumber = values.userNumber;
    data.maxLength = values.maxLength;
    data.wordList = values.wordList;
    data.password = values.password;
    data.choices = values.choices.data();
    data.choicesLength = static_cast<std::uint32_t>(values.choices.size());
    data.dropHeight = values.dropHeight;
    data.byText = values.byText;
    data.wording = values.wording;
    data.prompt = values.prompt.data();
    data.promptLength = static_cast<std::uint32_t>(values.prompt.size());
    data.filter = values.filter.data();
    data.filterLength = static_cast<std::uint32_t>(values.filter.size());
    data.save = values.save;
    data.fixedPitch = values.fixedPitch;
    data.drawInFont = values.drawInFont;
    data.fitRowHeight = values.fitRowHeight;
    data.hideHex = values.hideHex;
    data.swatchWidth = values.swatchWidth;
    data.minimum = values.minimum;
    data.maximum = values.maximum;
    data.spin = values.spin;
    data.digits = values.digits;
    return data;
}

} // namespace postvane
