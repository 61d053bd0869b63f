// options_dialog: the program options dialog (the ten program settings on a
// property list).
//
//   runOptionsDialog(owner)   shows the dialog modally; true when OK stored new
//                             values (the settings are read again and the language
//                             chosen again: the caller applies its texts anew);
//                             false after Cancel, Escape or the close box, which
//                             write nothing
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

bool runOptionsDialog(QWidget* owner);

} // namespace postvane
