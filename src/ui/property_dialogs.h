// property_dialogs: routes the property list's "..." choosers for folders and
// files to the program's own folder browser and file dialogs, so every file
// dialog of the program behaves alike (filters, initial folder, overwrite prompt).
//
//   installPropertyDialogs()   installs the program's choosers (GUI thread, once)
#pragma once

namespace postvane {

void installPropertyDialogs();

} // namespace postvane
