// help_file_rules: the text rules of the help opener - no window, no file access.
//
//   helpFileDisplayName(path)   the part after the last "/" or "\", lower-cased
//                               (ASCII letters), as the "help file missing" message shows it
//   helpTypeOf(path)            the upper-cased extension of the file's name (after its
//                               last "."), at most 15 characters; empty when it has none
//   missingHelpFileText(message, path)
//                               `message` with every "%helpfile%" replaced by
//                               helpFileDisplayName(path)
#pragma once

#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kHelpTypeLength = 15;

std::string helpFileDisplayName(std::string_view path);
std::string helpTypeOf(std::string_view path);
std::string missingHelpFileText(std::string_view message, std::string_view path);

} // namespace postvane
