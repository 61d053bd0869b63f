// shell_open: "open with the shell" - hands a web address or a file to the
// desktop's default program (QDesktopServices, xdg-open on Linux).
//
//   openWithShell(target)   target is a code-page text: an address with a scheme
//                           ("https://...", "mailto:...") or a local path; true when
//                           the desktop accepted it. Never blocks the event loop.
#pragma once

#include <string_view>

namespace postvane {

bool openWithShell(std::string_view target);

} // namespace postvane
