// help_opener: opens the help manual and shows context help.
//
// The manual is the HTML file "postvane.html" beside the program, or the current
// language's own "postvane_<code>.html" there when that exists; it opens in the
// desktop's browser at its contents, which head the file.
//
//   openHelp(owner, helpFile, anchor)
//                               1 when the desktop accepted the file (opened at
//                               `anchor` when one is given), else 0. An empty
//                               name reopens nothing: 0. A missing file shows the
//                               help error message (its lower-cased name in the text,
//                               owned by `owner`) and gives 0. Remembers the upper-cased
//                               extension of the last file opened (helpType()).
//                               When no program on the desktop takes the file, asks
//                               (OK/Cancel, LIB_APFN_HELPERR1/LIB_APFN_HELPERR3)
//                               whether to get one; OK opens kHelpViewerPage. 0.
//   openHelpContents(owner)     openHelp with helpManualPath() at its contents
//                               (kHelpContentsAnchor): the Help command, F1 and the
//                               toolbar button, with every report above
//   helpManualPath()            the manual beside the program: the current language's
//                               when it exists, else the English one
//   helpType()                  the remembered help type ("HTML"), empty at first
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace postvane {

// Where a browser that shows the manual can be had.
inline constexpr const char* kHelpViewerPage = "https://www.mozilla.org/firefox/new/";

// The anchor of the manual's contents, which head the file.
inline constexpr const char* kHelpContentsAnchor = "contents";

int openHelp(QWidget* owner, const std::string& helpFile, std::string_view anchor = {});
int openHelpContents(QWidget* owner);
std::string helpManualPath();
std::string helpType();

} // namespace postvane
