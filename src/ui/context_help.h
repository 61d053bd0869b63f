// context_help: the context-help popup - a tooltip-like window with a control's
// hint, black on pale yellow (RGB 255, 255, 224), at the mouse position moved 25
// pixels right and 25 down. Any click or key closes it; a new one replaces the last.
//
//   showContextHelp(owner, text)   shows the popup for the code-page `text` and returns
//                                  it (it deletes itself when closed); nullptr for an
//                                  empty text
#pragma once

#include <string_view>

class QWidget;

namespace postvane {

QWidget* showContextHelp(QWidget* owner, std::string_view text);

} // namespace postvane
