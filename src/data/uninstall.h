// uninstall: the request made with the UNINSTALL switch - remove the user's data
// files and close running copies.
//
//   handleUninstallRequest(requested, steps)
//       false at once when not requested. Otherwise asks "MSG_UNINSTALL" (Yes/No,
//       No the default, question icon), then - whatever the answer - asks running
//       copies to close (steps.closeRunningCopies), and on Yes removes the data
//       files from the folder steps.dataFolder() gives (the default data folder,
//       never the PATH switch's). True: the program ends without a window.
//   removeDataFiles(folder)
//       deletes "postvane.ini", "postvane.dat", "postvane.log", the mailout record
//       ("mailouts.db" with its "-wal" and "-shm" files) and the copies of
//       rejected accounts files ("postvane.dat.rejected*"), then the folder itself
//       when it is empty; missing files are no error. The folder above stays.
//       False when a file could not be deleted.
#pragma once

#include <functional>
#include <string>

namespace postvane {

struct UninstallSteps {
    std::function<void()> closeRunningCopies;
    std::function<std::string()> dataFolder;
};

bool handleUninstallRequest(bool requested, const UninstallSteps& steps);
bool removeDataFiles(const std::string& folder);

} // namespace postvane
