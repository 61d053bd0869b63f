// default_texts: the built-in English text of every program key.
//
//   defaultText(key)       the English text of `key`, the key matched without regard
//                          to case; "" for a key that is not in the table. The text
//                          is raw: "<br>" markers are turned into line breaks by the
//                          lookup (language_table.h), placeholders such as "%count%"
//                          by the caller.
//   defaultTextKeys()      every key in table order (DLG_, UI_, MSG_, TIP_, ERR_)
#pragma once

#include <string_view>
#include <vector>

namespace postvane {

std::string_view defaultText(std::string_view key);
const std::vector<std::string_view>& defaultTextKeys();

} // namespace postvane
