// display_text: the text a row shows for its value, by type (the control asks
// its parent first with PRPN_GETDISPTEXT and U items ask their callback; this is
// everything else). No Qt.
//
//   displayText(item, dpi)   T: the value, or one "*" per character with the
//                            password flag; M, P, N, U: the value; L: the chosen
//                            choice text; B: by wording "Yes"/"No", "Enabled"/
//                            "Disabled", "On"/"Off", "Add"/"Remove", else "True"/
//                            "False"; F: the font description, or "(No selected
//                            font)"; C: six hex digits RGB, nothing with the hide flag;
//                            I: formatIntegerValue. At most 2047 bytes.
//   booleanWords(wording)    the false and the true word of a B item's wording
//                            (these words and "(No selected font)" in the current
//                            language through PropertyListProviderText)
//   formatIntegerValue(number, digits)
//                            decimal; with digits d > 0 zero-padded to d digits and
//                            cut to its last d digits ("05", 123 -> "23")
#pragma once

#include "proplist/property_item.h"

#include <string>
#include <utility>

namespace postvane {

std::string displayText(const StoredItem& item, int dpi);
std::pair<std::string, std::string> booleanWords(std::uint8_t wording);
std::string formatIntegerValue(long long number, int digits);

} // namespace postvane
