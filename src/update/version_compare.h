// version_compare: version strings compared as decimal numbers.
//
// A version is read the way a decimal number is: leading blanks, an optional
// sign, digits, an optional "." and more digits; whatever follows is ignored and
// text that is not a number reads as 0. "1.10" is therefore 1.1, older than
// "1.9", and "1.0.0" is 1.0. The comparison is exact (no floating point).
//
//   compareDecimalVersions(a, b)  negative, zero or positive as a <, =, > b
//   isNewerVersion(offered, ours) compareDecimalVersions(offered, ours) > 0
#pragma once

#include <string_view>

namespace postvane {

int compareDecimalVersions(std::string_view first, std::string_view second);
bool isNewerVersion(std::string_view offered, std::string_view ours);

} // namespace postvane
