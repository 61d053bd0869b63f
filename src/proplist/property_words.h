// property_words: the small text forms the property list reads and writes -
// boolean words, numbers, colour texts - and the text helpers they share. No Qt.
//
//   trimBlanks(text)            (data/blank_text.h) without leading and trailing blanks
//   upperAscii(text)            A-Z for a-z, other bytes unchanged
//   equalsIgnoringCase(a, b)    ASCII comparison without regard to case
//   isTrueWord(text)            "Y", "YES", "TRUE", "T", "1", "-1" after trimming and
//                               upper-casing; anything else is false
//   parseNumber(text)           leading blanks, an optional sign and decimal digits,
//                               clamped to the 32-bit range; 0 when there are none
//   formatNumber(n)             decimal, no leading blank
//   parseColorText(text)        hex digit pairs in memory order (red, green, blue,
//                               high byte); fewer pairs leave the rest 0; nullopt for
//                               an empty text or one that starts with a non-hex digit
//   formatColorText(color)      eight upper-case hex digits in memory order
//   splitFields(text, sep)      the fields between separators (always at least one)
//   isValidName(text)           only spaces, A-Z, a-z and 0-9
#pragma once

#include "data/blank_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

std::string upperAscii(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool isTrueWord(std::string_view text);
std::int32_t parseNumber(std::string_view text);
std::string formatNumber(long long number);
std::optional<std::uint32_t> parseColorText(std::string_view text);
std::string formatColorText(std::uint32_t color);
std::vector<std::string_view> splitFields(std::string_view text, char separator);
bool isValidName(std::string_view text);

} // namespace postvane
