// upgrade: moving the data files an older version kept beside the program into
// the data folder, once at every start before the settings are read.
//
//   upgradeDataFiles(dataFolder, programFolder)
//       NothingToDo - the data folder is the program's folder, or neither
//                     "postvane.ini" nor "postvane.dat" lies beside the program
//       Cancelled   - files already exist in the data folder and the user chose
//                     Cancel on "MSG_UPGRADE1"; nothing was moved
//       Moved       - after "MSG_UPGRADE1" (OK) or "MSG_UPGRADE2": the settings
//                     file and then the accounts file were copied into the data
//                     folder (atomically, mode 0600, replacing what was there) and
//                     the old file was deleted
//       Failed      - the data folder is unknown ("") or a file could not be
//                     read, written or deleted: "ERR_UPGRADE" was shown; files not
//                     yet moved stay where they were
//   Folders are compared as the same folder on disk, not as texts.
#pragma once

#include <string>

namespace postvane {

enum class UpgradeOutcome { NothingToDo, Cancelled, Moved, Failed };

UpgradeOutcome upgradeDataFiles(const std::string& dataFolder, const std::string& programFolder);

} // namespace postvane
