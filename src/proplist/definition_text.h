// definition_text: the text forms of items - definition strings
// ("T/Label/Section/Name/Tip/Key/disabled/hidden/sizable/height/colour/
// back colour/image/number"), parameter texts and value texts per type. No Qt.
//
//   parseDefinition(text)       the fields of a definition string; nullopt when the
//                               first field is not exactly one of "UTMLBPNFCI".
//                               Label, section, name and tip keep at most 259
//                               characters, the key 1023; an empty colour is "not set"
//   applyParameterText(type, text, values)
//                               fills the parameter half of `values` from a
//                               "/"-separated parameter text of that type
//   applyValueText(type, text, values, dpi)
//                               fills the value half: T/M cut to the maximum length,
//                               L by choice text when values.byText (no match:
//                               choice 1) or by number, clamped to the choices; B a
//                               boolean word; F a font description (unreadable: no
//                               font); C a colour text (empty: black); I a number
//                               clamped into minimum..maximum
//   formatParameterText(type, values) / formatValueText(type, values, dpi)
//                               the same texts back, numbers for flags
//   typeOfLetter(letter)        0..9, or nullopt
#pragma once

#include "proplist/property_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

struct ItemDefinition {
    std::uint8_t type = PRP_TEXT;
    std::string label;
    std::string section;
    std::string name;
    std::string tip;
    std::string key;
    bool disabled = false;
    bool hidden = false;
    bool sizable = false;
    std::int32_t height = 0;
    std::uint32_t valueColor = kColorNotSet;
    std::uint32_t valueBackColor = kColorNotSet;
    std::string imageSource; // empty: no image
    std::string imageKind;   // "CUR", "BMP", "IML", anything else: icon
    std::uint32_t data = 0;
};

inline constexpr std::size_t kDefinitionTextLimit = 259;
inline constexpr std::size_t kDefinitionKeyLimit = 1023;

std::optional<std::uint8_t> typeOfLetter(std::string_view letter);
std::optional<ItemDefinition> parseDefinition(std::string_view text);
void applyParameterText(std::uint8_t type, std::string_view text, ItemTypeValues& values);
void applyValueText(std::uint8_t type, std::string_view text, ItemTypeValues& values, int dpi);
std::string formatParameterText(std::uint8_t type, const ItemTypeValues& values);
std::string formatValueText(std::uint8_t type, const ItemTypeValues& values, int dpi);

} // namespace postvane
