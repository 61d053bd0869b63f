/*
 * Compares version strings as exact decimal numbers. readDecimal turns each string into a sign
 * plus whole and fraction digit strings, and it drops the zeros that do not change the value.
 * compareMagnitudes then orders the two digit strings without converting to floating point, and
 * compareDecimalVersions handles the signs around that result.
 */
#include "version_compare.h"

#include <cctype>
#include <string>

namespace postvane {
namespace {

// whole and fraction are normalised so that equal values have equal strings. For example, "007.50"
// becomes whole "7" and fraction "5".
struct DecimalNumber {
    bool negative = false;
    std::string whole;    // no leading zeros
    std::string fraction; // no trailing zeros
};

bool isDigit(char character) {
    return std::isdigit(static_cast<unsigned char>(character)) != 0;
}

// Reading stops at the first character that cannot continue the number. "abc" therefore gives an
// empty whole and fraction, which means zero.
DecimalNumber readDecimal(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    DecimalNumber number;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        number.negative = text[position++] == '-';
    while (position < text.size() && isDigit(text[position]))
        number.whole += text[position++];
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && isDigit(text[position]))
            number.fraction += text[position++];
    }
    // When no non-zero digit exists, find_first_not_of gives npos and erase clears the whole
    // string, so "000" becomes "".
    number.whole.erase(0, number.whole.find_first_not_of('0'));
    // When the fraction is all zeros, find_last_not_of gives npos. npos + 1 wraps to 0, so the
    // whole fraction is erased.
    number.fraction.erase(number.fraction.find_last_not_of('0') + 1);
    if (number.whole.empty() && number.fraction.empty())
        number.negative = false; // -0 is 0
    return number;
}

// After the normalising, a longer whole part means a larger number, and equal lengths can be
// compared digit by digit. Fractions compare lexicographically: "1.10" against "1.9" compares "1"
// with "9" and gives -1.
int compareMagnitudes(const DecimalNumber& first, const DecimalNumber& second) {
    if (first.whole.size() != second.whole.size())
        return first.whole.size() < second.whole.size() ? -1 : 1;
    if (const int wholeOrder = first.whole.compare(second.whole); wholeOrder != 0)
        return wholeOrder < 0 ? -1 : 1;
    const int fractionOrder = first.fraction.compare(second.fraction);
    return fractionOrder < 0 ? -1 : fractionOrder > 0 ? 1 : 0;
}

} // namespace

int compareDecimalVersions(std::string_view first, std::string_view second) {
    const DecimalNumber a = readDecimal(first);
    const DecimalNumber b = readDecimal(second);
    // With different signs, the negative one is smaller whatever the magnitudes are. -0 was
    // already turned into +0.
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    const int order = compareMagnitudes(a, b);
    // For two negatives the magnitude order flips. -2 against -1 has magnitude order 1, so the
    // result is -1.
    return a.negative ? -order : order;
}

bool isNewerVersion(std::string_view offered, std::string_view ours) {
    return compareDecimalVersions(offered, ours) > 0;
}

} // namespace postvane
