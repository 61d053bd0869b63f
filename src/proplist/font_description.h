// font_description: the text form of a font ("face, size, Bold, Italic,
// Underlined, Strikeout, angle, CHARSET_NAME") as F items show, store and read
// it. No Qt; points and pixels convert through the `dpi` given by the caller (the
// screen's vertical pixels per logical inch).
//
//   readFontDescription(text, dpi)   the font, or nullopt when the face is empty.
//                                    Every field is trimmed; size in points becomes
//                                    height -mulDiv(size, dpi, 72), kept within
//                                    +-kMaximumFontHeight pixels (a damaged or edited
//                                    value such as "Arial, 1610612736" included); bold/italic/
//                                    underline/strikeout when the field starts with
//                                    B/I/U/S or is a nonzero number; the angle in
//                                    degrees becomes escapement and orientation x 10;
//                                    the character set is looked up by the part of
//                                    the last field before "_" (unknown: 1)
//   writeFontDescription(font, dpi)  the text form; absent attributes leave empty
//                                    fields, trailing commas and blanks removed
//   characterSetByWord(word)         the table lookup (upper-case word), 1 when unknown
//   characterSetName(set)            "RUSSIAN_CHARSET" ...; empty for ANSI and unknown
//   mulDiv(a, b, c)                  a * b / c rounded half away from zero, computed in
//                                    64 bits and kept within -INT_MAX..INT_MAX; -1 for c = 0
//   fontHeightMagnitude(height)      |height| limited to kMaximumFontHeight (defined
//                                    for every int, INT_MIN too)
#pragma once

#include "proplist/property_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

// The largest font height in pixels a description gives or takes.
inline constexpr int kMaximumFontHeight = 2000;

std::optional<FontDescription> readFontDescription(std::string_view text, int dpi);
std::string writeFontDescription(const FontDescription& font, int dpi);
std::uint8_t characterSetByWord(std::string_view word);
std::string characterSetName(std::uint8_t set);
int mulDiv(int a, int b, int c);
int fontHeightMagnitude(int height);

} // namespace postvane
