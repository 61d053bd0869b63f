// blank_text: the blanks of one-line texts the user types or a file brings.
//   isBlank(byte)       a space or a tab
//   trimBlanks(text)    the text without leading and trailing blanks (a view into it)
#pragma once

#include <string_view>

namespace postvane {

constexpr bool isBlank(char byte) {
    return byte == ' ' || byte == '\t';
}

constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace postvane
