// mailout_text: the small text helpers of the mailout's messages.
//
//   fillPlaceholder(text, name, value)
//                        every "%name%" in `text` replaced by `value`
//   fillPlaceholder(text, name, number)
//                        the same with the number in plain decimal
//   sizeText(bytes)      a byte count for people (data/message_size.h, shared with
//                        the message list)
// All functions are pure apart from reading the language table.
#pragma once

#include "data/message_size.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

std::string fillPlaceholder(std::string text, std::string_view name, std::string_view value);
std::string fillPlaceholder(std::string text, std::string_view name, std::uint64_t number);

} // namespace postvane
