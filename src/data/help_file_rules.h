// help_file_rules: the text rules of the help opener - no window, no file access.
//
//   helpFileDisplayName(path)   the part after the last "/" or "\", lower-cased
//                               (ASCII letters), as the "help file missing" message shows it
//   helpTypeOf(path)            the upper-cased extension of the file's name (after its
//                               last "."), at most 15 characters; empty when it has none
//   missingHelpFileText(message, path)
//                               `message` with every "%helpfile%" replaced by
//                               helpFileDisplayName(path)
//   kManualFileName             "postvane.html", the manual in English
//   languageManualFileName(code)
//                               "postvane_<code>.html", the manual in the language of
//                               that code (lower-cased); "" when the code is empty or not
//                               letters only, so no other file name can be formed
//   manualPathIn(folder, code, exists)
//                               the manual to open: languageManualFileName(code) in
//                               `folder` when `exists` finds it there, else
//                               kManualFileName in `folder`
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kHelpTypeLength = 15;
inline constexpr std::string_view kManualFileName = "postvane.html";

std::string helpFileDisplayName(std::string_view path);
std::string helpTypeOf(std::string_view path);
std::string missingHelpFileText(std::string_view message, std::string_view path);
std::string languageManualFileName(std::string_view code);
std::string manualPathIn(const std::string& folder, std::string_view code,
                         const std::function<bool(const std::string&)>& exists);

} // namespace postvane
