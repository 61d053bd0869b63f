#include "data/backup_file.h"

#include "platform/input_file.h"

#include "data/accounts_format.h"
#include "data/byte_stream.h"
#include "platform/file_system.h"

#include <cstdint>
#include <filesystem>

namespace postvane {
namespace {

// A data file's bytes; a missing file is empty, an unreadable one nullopt.
std::optional<std::string> readDataFile(const std::string& path) {
    if (!fs::fileExists(path))
        return std::string();
    return fs::readWholeFile(path);
}

bool replaceWith(const std::string& path, const std::string& bytes) {
    return bytes.empty() || fs::writeFileAtomically(path, bytes, fs::FileMode::Private);
}

} // namespace

std::optional<std::string> encodeBackup(std::string_view accounts, std::string_view settings) {
    if (accounts.size() > UINT32_MAX)
        return std::nullopt;
    ByteWriter writer;
    writer.reserve(kBackupSignature.size() + 4 + accounts.size() + settings.size());
    writer.putBytes(kBackupSignature);
    writer.putU32(std::uint32_t(accounts.size()));
    writer.putBytes(accounts);
    writer.putBytes(settings);
    return std::move(writer.bytes());
}

DecodedBackup decodeBackup(std::string_view bytes) {
    DecodedBackup decoded;
    ByteReader reader(bytes);
    const auto signature = reader.take(kBackupSignature.size());
    if (!signature || *signature != kBackupSignature) {
        decoded.result = kBackupBadSignature;
        return decoded;
    }
    std::uint32_t length = 0;
    const auto accounts = reader.getU32(length) ? reader.take(length) : std::nullopt;
    // The accounts image must be a whole accounts file: restoring a damaged one
    // would replace good data by less.
    if (!accounts ||
        (!accounts->empty() && decodeAccountsFile(*accounts).status != DecodeStatus::Read)) {
        decoded.result = kBackupInvalid;
        return decoded;
    }
    decoded.images.accounts = std::string(*accounts);
    decoded.images.settings = std::string(reader.takeRest());
    return decoded;
}

int backupData(const std::optional<std::string>& backupPath, const DataFilePaths& paths,
               const std::function<bool()>& saveEverything) {
    if (!backupPath)
        return kBackupCancelled;
    if (isSameFile(*backupPath, paths.accountsFile) || isSameFile(*backupPath, paths.settingsFile))
        return kBackupWriteFailed;
    if (saveEverything && !saveEverything())
        return kBackupSaveFailed;
    const auto accounts = readDataFile(paths.accountsFile);
    const auto settings = readDataFile(paths.settingsFile);
    if (!accounts || !settings)
        return kBackupReadFailed;
    const auto backup = encodeBackup(*accounts, *settings);
    if (!backup)
        return kBackupTooLarge;
    return fs::writeFileAtomically(*backupPath, *backup, fs::FileMode::Private)
               ? kBackupDone
               : kBackupWriteFailed;
}

std::uint32_t backupAccountCount(std::string_view accountsImage) {
    constexpr std::size_t kSignatureLength = 8; // "PVDAT" and the three-digit version
    std::uint32_t count = 0;
    ByteReader reader(accountsImage);
    if (!hasAccountsSignature(accountsImage) || !reader.take(kSignatureLength) ||
        !reader.getU32(count))
        return 0;
    return count;
}

int restoreBackup(const std::optional<std::string>& backupPath, const DataFilePaths& paths,
                  const std::function<void()>& reloadAccountState,
                  const std::function<bool()>& saveEverything,
                  const std::function<bool(std::uint32_t)>& confirm) {
    if (!backupPath)
        return kBackupCancelled;
    // A pipe or device is never opened for waiting, and nothing larger than a
    // backup can be is held in memory.
    const InputFile backup = readInputFile(*backupPath, kMaximumBackupSize);
    if (backup.problem != InputFileProblem::None)
        return kBackupReadFailed;
    const DecodedBackup decoded = decodeBackup(backup.bytes);
    if (decoded.result != kBackupDone)
        return decoded.result;
    if (confirm && !confirm(backupAccountCount(decoded.images.accounts)))
        return kBackupCancelled;
    if (decoded.images.accounts.empty() && saveEverything && !saveEverything())
        return kBackupSaveFailed;
    if (!replaceWith(paths.accountsFile, decoded.images.accounts) ||
        !replaceWith(paths.settingsFile, decoded.images.settings))
        return kBackupWriteFailed;
    if (reloadAccountState)
        reloadAccountState();
    return kBackupDone;
}

} // namespace postvane
