// qt_message_box: the program's message boxes as QMessageBox.
//
//   showQtMessageBox(request, owner)  shows the box modally: the request's caption
//                                     ("PostVane"), icon, buttons (OK, OK and Cancel,
//                                     Yes and No) and default button; CR LF in the
//                                     text are line breaks. Escape or the close box
//                                     answer Cancel, No or Ok. GUI thread only.
//   installQtMessageBoxHandler()      makes the core's showMessageBox use it, owned
//                                     by the main window when it exists; from a worker
//                                     thread the box is shown on the GUI thread and the
//                                     worker waits; with no display (or no application
//                                     to be had on this thread) the console answers
#pragma once

#include "platform/message_box.h"

class QWidget;

namespace postvane {

MessageAnswer showQtMessageBox(const MessageBoxRequest& request, QWidget* owner);
void installQtMessageBoxHandler();

} // namespace postvane
