// startup_data: the data-file steps of the program's start-up, in their order
// around reading the settings:
//
//   1. prepareDataFolder()     resolves the data folder (PATH switch honoured),
//                              sets the paths of the settings and accounts files
//                              (settings.h) and the user's languages folder (the
//                              data folder's "Languages", lang/language_choice.h),
//                              and moves the data files of an older version into
//                              it (upgrade.h). Before the languages and settings.
//                              nullopt: the data folder cannot be made; a message
//                              naming it was shown and the program must stop
//                              without reading or writing any data file.
//   2. (the settings are read)
//   3. runUninstallIfAsked()   the UNINSTALL switch (uninstall.h): the question,
//                              running copies asked to close (and waited for, at
//                              most kCloseWaitMilliseconds, so their last save
//                              lands before the files go), the default data folder
//                              emptied on Yes. True: the program stops now.
//   4. claimInstanceAtStartup(onRequest)
//                              the single-instance step (platform/single_instance.h):
//                              HandedOver - a running copy was asked to come to the
//                              front and this process stops; Listening - this is the
//                              first copy, `listener` delivers later requests
//                              (Activate, Close) to onRequest; Unavailable - no
//                              private runtime folder: run without the check.
#pragma once

#include "data/upgrade.h"
#include "platform/single_instance.h"

#include <optional>

namespace postvane {

inline constexpr int kCloseWaitMilliseconds = 10000;

std::optional<UpgradeOutcome> prepareDataFolder();
bool runUninstallIfAsked();
InstanceClaim claimInstanceAtStartup(InstanceRequestHandler onRequest);

} // namespace postvane
