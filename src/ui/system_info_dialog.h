// system_info_dialog: what the about box's "System Info..." button shows - the
// facts about this computer a Linux user or a helper would ask for.
//
//   systemInformationText()   lines "Name: value": the distribution (os-release),
//                             kernel and machine (uname), computer name, desktop and
//                             session, Qt version and platform, screens, processors,
//                             memory, and the program's version, folder and code page
//   showSystemInfo(owner)     a modal dialog showing that text, with a Copy button
//                             and a Close button
#pragma once

#include <QString>

class QWidget;

namespace postvane {

QString systemInformationText();
void showSystemInfo(QWidget* owner);

} // namespace postvane
