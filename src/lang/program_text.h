// program_text: every user-visible text, fetched by key at the moment it is shown.
//
//   ProgramText(key)   the text of `key` in the current language, else the built-in
//                      English default; trimmed, CR LF removed, "<br>" -> CR LF.
//                      Placeholders such as "%count%" are left for the caller.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string ProgramText(std::string_view key);

} // namespace postvane
