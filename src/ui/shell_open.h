// shell_open: "open with the shell" - hands a web address or a file to the
// desktop's default program (QDesktopServices, xdg-open on Linux).
//
//   openWithShell(target)   target is a code-page text: an address with a scheme
//                           ("https://...", "mailto:...") or a local path; true when
//                           the desktop accepted it. Never blocks the event loop.
//   openWithShellOrReport(owner, target)
//                           openWithShell; when nothing on the desktop takes the
//                           target, says so (ERR_OPENFILE naming it, a box owned by
//                           `owner`, else the main window) and gives false. Every
//                           command that hands a file or address to the desktop
//                           uses this (the help manual has its own question).
#pragma once

#include <string_view>

class QWidget;

namespace postvane {

bool openWithShell(std::string_view target);
bool openWithShellOrReport(QWidget* owner, std::string_view target);

} // namespace postvane
