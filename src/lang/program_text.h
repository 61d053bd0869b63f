// program_text: every user-visible text, fetched by key at the moment it is shown.
//
//   ProgramText(key)   the text of `key` in the current language, else the built-in
//                      English default (default_texts.h); trimmed, CR LF removed,
//                      "<br>" -> CR LF. Placeholders such as "%count%" are left for
//                      the caller. "" for a key known nowhere. Any thread.
//   replacePlaceholder(text, name, value)
//                      every "%name%" of `text` replaced by `value`
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string ProgramText(std::string_view key);
std::string replacePlaceholder(std::string_view text, std::string_view name,
                               std::string_view value);

} // namespace postvane
