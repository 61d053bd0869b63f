// options_dialog: the program options dialog (the twelve program settings on a
// property list).
//
//   runOptionsDialog(owner)   shows the dialog modally; true when OK stored new
//                             values (the settings are read again and the language
//                             chosen again: the caller applies its texts anew);
//                             false after Cancel, Escape or the close box, which
//                             write nothing. OK stores the twelve values into the
//                             settings file (other keys and comments kept), reads
//                             the settings again (data/option_items.h) and points
//                             the log at the new log file; when the file cannot be
//                             written the user is told and the dialog stays open.
//                             A right click shows the hint of the list or button.
// GUI thread only.
#pragma once

class QWidget;

namespace postvane {

bool runOptionsDialog(QWidget* owner);

} // namespace postvane
