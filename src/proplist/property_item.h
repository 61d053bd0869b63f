// property_item: the owned form of an item as the control keeps it, and the copy
// rules between it and the PropertyItem exchange record. No Qt.
//
//   ItemTypeValues        the type data with owned texts and an optional font
//   StoredItem            one item: flags, texts, colours, image, type data
//   copyTypeDataIn(type, from, mask, to)
//                         copies the value and/or parameter half (PRPF_VALUE,
//                         PRPF_PARAMS) of `from` into owned storage; T and M texts
//                         are cut to the maximum length when one is set
//   copyTypeDataOut(type, from, mask, to)
//                         writes the halves into the caller's record, honouring its
//                         buffer sizes; a null text pointer receives the length only
//   copyTextOut(text, buffer, size)
//                         clears the buffer and copies at most size - 1 bytes plus a
//                         NUL; nothing when the buffer is null or size < 1
//   clampItemValue(item)  I: minimum/maximum put in order, value clamped; L: choice
//                         kept within 1..number of choices
//   exchangeView(values, font)
//                         a PropertyTypeData whose pointers refer to `values` (and
//                         to `font` for F) - valid while both live unchanged
#pragma once

#include "proplist/property_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

struct ItemTypeValues {
    std::string text; // U T M P N
    std::int32_t choice = 0;
    std::uint8_t state = 0;
    std::optional<FontDescription> font;
    std::uint32_t color = 0;
    std::int32_t number = 0;
    std::uint32_t callback = 0;
    std::uint32_t userNumber = 0;
    std::uint32_t maxLength = 0;
    std::uint8_t wordList = 0;
    std::uint8_t password = 0;
    std::string choices;
    std::int32_t dropHeight = 0;
    std::uint8_t byText = 0;
    std::uint8_t wording = 0;
    std::string prompt;
    std::string filter;
    std::uint8_t save = 0;
    std::uint8_t fixedPitch = 0;
    std::uint8_t drawInFont = 0;
    std::uint8_t fitRowHeight = 0;
    std::uint8_t hideHex = 0;
    std::uint8_t swatchWidth = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::uint8_t spin = 0;
    std::uint8_t digits = 0;
};

struct StoredItem {
    std::uint8_t type = PRP_TEXT;
    std::uint8_t disabled = 0;
    std::uint8_t hidden = 0;
    std::uint8_t sizable = 0;
    std::uint8_t valueAlign = 0;
    std::uint8_t labelAlign = 0;
    std::int32_t height = 0;
    std::uint8_t imageKind = 0;
    std::uint32_t image = 0;
    std::uint32_t font = 0;
    std::uint32_t valueColor = kColorNotSet;
    std::uint32_t valueBackColor = kColorNotSet;
    std::string label;
    std::string tip;
    std::string name;
    std::string section;
    std::string key;
    std::uint32_t data = 0;
    ItemTypeValues values;
};

// The text of a NUL-terminated pointer (null = empty).
std::string_view textOf(const char* text);
// The text of pointer + length, stopping at the first NUL (null = empty).
std::string_view textOf(const char* text, std::uint32_t length);

void copyTypeDataIn(std::uint8_t type, const PropertyTypeData& from, std::uint32_t mask,
                    ItemTypeValues& to);
void copyTypeDataOut(std::uint8_t type, const ItemTypeValues& from, std::uint32_t mask,
                     PropertyTypeData& to);
void copyTextOut(std::string_view text, char* buffer, std::int64_t size);
void clampItemValue(StoredItem& item);
// Number of choices of an L item ("|"-separated; an empty text has none).
int choiceCount(const ItemTypeValues& values);
// The 1-based choice whose text equals `text` ignoring case; 1 when none does.
std::int32_t choiceOfText(const ItemTypeValues& values, std::string_view text);
PropertyTypeData exchangeView(ItemTypeValues& values, FontDescription& font);

} // namespace postvane
