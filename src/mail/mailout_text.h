// mailout_text: the small text helpers of the mailout's messages.
//
//   fillPlaceholder(text, name, value)
//                        every "%name%" in `text` replaced by `value`
//   fillPlaceholder(text, name, number)
//                        the same with the number in plain decimal
//   sizeText(bytes)      a byte count for people: below 1024 "n bytes", below
//                        1048576 "n/1024 KB" with one decimal, else "n/1048576 MB"
//                        with one decimal; the unit words are the texts
//                        UI_SIZE1, UI_SIZE2 and UI_SIZE3
// All functions are pure apart from reading the language table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

std::string fillPlaceholder(std::string text, std::string_view name, std::string_view value);
std::string fillPlaceholder(std::string text, std::string_view name, std::uint64_t number);
std::string sizeText(std::uint64_t bytes);

} // namespace postvane
