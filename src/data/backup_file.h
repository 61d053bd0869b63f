// backup_file: all of the user's data in one backup file ("*.pvb"), and back.
//
// Layout: "PVB.FILE", the u32 length L of the accounts file, the accounts file
// byte for byte (L bytes), then the settings file byte for byte to the end.
// When the address fields (field_store.h) hold anything: "PVB.FIL2", L, the
// accounts file, the u32 length S of the settings file, the settings file, then a
// copy of the field store's database to the end. Both forms are read; a backup
// of the first form leaves the field store alone on restore.
//
// Results: kBackupDone (0), kBackupCancelled (-1, no file was chosen), or an
// error: kBackupBadSignature (52, not a backup file), kBackupReadFailed (a file
// could not be read), kBackupWriteFailed (a file could not be written),
// kBackupInvalid (the backup is cut short, or the accounts file inside it is not
// whole; nothing is changed), kBackupTooLarge (an accounts file beyond 4 GB),
// kBackupSaveFailed (the accounts in memory could not be saved first; nothing
// was written and nothing replaced).
//
//   encodeBackup(accounts, settings, fields)
//                                     the backup bytes (the second form when
//                                     `fields` is not empty); nullopt when L or S
//                                     does not fit
//   decodeBackup(bytes)               the two images, or the error above
//   backupData(backupPath, paths, saveEverything)
//       nullopt path: cancelled. Calls saveEverything (accounts file and window
//       state) first - when it fails, the backup stops with kBackupSaveFailed
//       rather than store a stale accounts file - then writes the backup
//       atomically with mode 0600. A
//       missing accounts or settings file counts as empty. The backup never
//       replaces one of the data files themselves.
//   backupAccountCount(accountsImage)
//       the account count an accounts image announces (0 for none or no image)
//   restoreBackup(backupPath, paths, reloadAccountState, saveEverything, confirm)
//       nullopt path: cancelled. Once the backup is found whole, `confirm` (when
//       given) is asked with its account count; false cancels before anything is
//       saved or replaced. The backup is read by the input-file rules
//       (platform/input_file.h): a regular file of at most kMaximumBackupSize
//       bytes, else kBackupReadFailed (a pipe or device never blocks or fills
//       memory). The whole backup is checked before anything is replaced. A
//       backup without accounts keeps the accounts the program holds - which
//       the reload reads back from the accounts file - so saveEverything (when
//       given) writes them first; when it fails, nothing is replaced
//       (kBackupSaveFailed). Fields in the backup replace the field store first,
//       in one transaction (a copy that is no such database: kBackupInvalid,
//       nothing replaced)
//       (kBackupSaveFailed). Then a non-empty accounts image replaces the accounts file and
//       a non-empty settings image the settings file (each atomically, 0600; an
//       empty image leaves its file alone). Only when everything succeeded,
//       reloadAccountState is called (the account state: "LastAccount", the load
//       worker, "LastTab", the account shown - see account_state.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr int kBackupDone = 0;
inline constexpr int kBackupCancelled = -1;
inline constexpr int kBackupBadSignature = 52;
inline constexpr int kBackupReadFailed = 30;
inline constexpr int kBackupWriteFailed = 29;
inline constexpr int kBackupInvalid = 13;
inline constexpr int kBackupTooLarge = 223;
inline constexpr int kBackupSaveFailed = 28;

inline constexpr std::string_view kBackupSignature = "PVB.FILE";
inline constexpr std::string_view kBackupFieldsSignature = "PVB.FIL2";
// The largest backup restore reads: far beyond any accounts file in use, short
// of what would exhaust memory.
inline constexpr std::uint64_t kMaximumBackupSize = std::uint64_t(1) << 30;

struct DataFilePaths {
    std::string settingsFile;
    std::string accountsFile;
    std::string fieldsFile = {}; // the field store; "": none
};

struct BackupImages {
    std::string accounts;
    std::string settings;
    std::string fields; // a database file's bytes; "": none
};

struct DecodedBackup {
    int result = kBackupDone;
    BackupImages images; // set when result is kBackupDone
};

std::optional<std::string> encodeBackup(std::string_view accounts, std::string_view settings,
                                        std::string_view fields = {});
DecodedBackup decodeBackup(std::string_view bytes);
int backupData(const std::optional<std::string>& backupPath, const DataFilePaths& paths,
               const std::function<bool()>& saveEverything);
std::uint32_t backupAccountCount(std::string_view accountsImage);
int restoreBackup(const std::optional<std::string>& backupPath, const DataFilePaths& paths,
                  const std::function<void()>& reloadAccountState,
                  const std::function<bool()>& saveEverything = {},
                  const std::function<bool(std::uint32_t)>& confirm = {});

} // namespace postvane
