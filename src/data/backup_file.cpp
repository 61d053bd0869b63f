/*
 * Packs the accounts file, the settings file and a database copy of the field store into one
 * backup file, and puts them back. backupData first has the program save its state through the
 * callback, then reads the three images, encodes them and writes the result atomically with
 * private mode. restoreBackup reads the backup with a size bound and decodes and checks all of it
 * before anything changes. It then asks for confirmation with the announced account count and
 * replaces the field store, then the accounts and settings files, and only then reloads. An empty
 * image means "leave this one alone" throughout: replaceWith skips it and restoreFields returns
 * true.
 */
#include "data/backup_file.h"

#include "platform/input_file.h"

#include "data/accounts_format.h"
#include "data/byte_stream.h"
#include "data/field_store.h"
#include "platform/file_system.h"

#include <cstdint>
#include <filesystem>

namespace postvane {
namespace {

// A data file's bytes; a missing file is empty, an unreadable one nullopt.
std::optional<std::string> readDataFile(const std::string& path) {
    // A missing file yields an empty image rather than a failure, so a backup works before a
    // settings file exists; only an existing file that cannot be read stops it.
    if (!fs::fileExists(path))
        return std::string();
    return fs::readWholeFile(path);
}

bool replaceWith(const std::string& path, const std::string& bytes) {
    // An empty image counts as success and keeps the current file, so a backup lacking settings or
    // accounts never blanks them.
    return bytes.empty() || fs::writeFileAtomically(path, bytes, fs::FileMode::Private);
}

// A copy of the field store's database; "" when there is no store or it holds no
// account, nullopt when it cannot be copied.
std::optional<std::string> fieldsImage(const std::string& storePath) {
    // No store path or no database means no fields, and the empty image makes encodeBackup write
    // the first form.
    if (storePath.empty() || !fs::fileExists(storePath))
        return std::string();
    std::optional<FieldStore> store = FieldStore::open(storePath);
    if (!store)
        return std::nullopt;
    // A store with no accounts also gives "", so such a backup is written in the "PVB.FILE" form.
    if (store->accounts().empty())
        return std::string();
    const std::string copy = storePath + ".backup";
    // The side file is removed before the write so a leftover is never read back, and removed
    // again afterwards either way; image stays nullopt when the write fails, which backupData
    // reports as kBackupReadFailed.
    fs::removeFile(copy);
    std::optional<std::string> image;
    if (store->writeImage(copy))
        image = fs::readWholeFile(copy);
    fs::removeFile(copy);
    return image;
}

// The fields of a backup into the field store, all or nothing.
bool restoreFields(const std::string& storePath, const std::string& image) {
    if (image.empty() || storePath.empty())
        return true;
    // The store takes its replacement from a file, so the image is written to a side file first,
    // which is removed whatever the outcome.
    const std::string copy = storePath + ".restore";
    bool restored = fs::writeFileAtomically(copy, image, fs::FileMode::Private);
    if (restored) {
        std::optional<FieldStore> store = FieldStore::open(storePath);
        restored = store && store->replaceFromImage(copy);
    }
    fs::removeFile(copy);
    return restored;
}

} // namespace

std::optional<std::string> encodeBackup(std::string_view accounts, std::string_view settings,
                                        std::string_view fields) {
    // Lengths are stored as u32; S is written only in the fields form, so in the first form the
    // settings may be of any size because they run to the end. Example: a 5 GB accounts file gives
    // nullopt, and backupData returns kBackupTooLarge.
    if (accounts.size() > UINT32_MAX || (!fields.empty() && settings.size() > UINT32_MAX))
        return std::nullopt;
    ByteWriter writer;
    writer.reserve(kBackupSignature.size() + 8 + accounts.size() + settings.size() + fields.size());
    writer.putBytes(fields.empty() ? kBackupSignature : kBackupFieldsSignature);
    writer.putU32(std::uint32_t(accounts.size()));
    writer.putBytes(accounts);
    if (!fields.empty())
        writer.putU32(std::uint32_t(settings.size()));
    writer.putBytes(settings);
    writer.putBytes(fields);
    return std::move(writer.bytes());
}

DecodedBackup decodeBackup(std::string_view bytes) {
    DecodedBackup decoded;
    ByteReader reader(bytes);
    // Both signatures are 8 bytes long, so one take serves either form.
    const auto signature = reader.take(kBackupSignature.size());
    const bool withFields = signature && *signature == kBackupFieldsSignature;
    if (!signature || (*signature != kBackupSignature && !withFields)) {
        decoded.result = kBackupBadSignature;
        return decoded;
    }
    std::uint32_t length = 0;
    // A missing length or a short remainder gives nullopt. Example: L = 100 with 60 bytes left
    // makes take fail, giving kBackupInvalid.
    const auto accounts = reader.getU32(length) ? reader.take(length) : std::nullopt;
    // The accounts image must be a whole accounts file: restoring a damaged one
    // would replace good data by less.
    if (!accounts ||
        (!accounts->empty() && decodeAccountsFile(*accounts).status != DecodeStatus::Read)) {
        decoded.result = kBackupInvalid;
        return decoded;
    }
    decoded.images.accounts = std::string(*accounts);
    // In the first form the rest is the settings, and fields stays empty, so restore leaves the
    // field store alone.
    if (!withFields) {
        decoded.images.settings = std::string(reader.takeRest());
        return decoded;
    }
    const auto settings = reader.getU32(length) ? reader.take(length) : std::nullopt;
    if (!settings) {
        decoded.result = kBackupInvalid;
        return decoded;
    }
    decoded.images.settings = std::string(*settings);
    decoded.images.fields = std::string(reader.takeRest());
    return decoded;
}

int backupData(const std::optional<std::string>& backupPath, const DataFilePaths& paths,
               const std::function<bool()>& saveEverything) {
    if (!backupPath)
        return kBackupCancelled;
    // Writing the backup over a data file would destroy its own source, so it is refused before
    // anything is saved.
    if (isSameFile(*backupPath, paths.accountsFile) || isSameFile(*backupPath, paths.settingsFile))
        return kBackupWriteFailed;
    // Saving comes first so the files read below hold the accounts now in memory.
    if (saveEverything && !saveEverything())
        return kBackupSaveFailed;
    const auto accounts = readDataFile(paths.accountsFile);
    const auto settings = readDataFile(paths.settingsFile);
    const auto fields = fieldsImage(paths.fieldsFile);
    if (!accounts || !settings || !fields)
        return kBackupReadFailed;
    const auto backup = encodeBackup(*accounts, *settings, *fields);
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
    // The count is the u32 right after the 8-byte signature. Example: a signature followed by
    // bytes 03 00 00 00 gives 3; any shortfall gives 0.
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
    // A bad signature or invalid contents are returned before anything is saved or replaced.
    if (decoded.result != kBackupDone)
        return decoded.result;
    if (confirm && !confirm(backupAccountCount(decoded.images.accounts)))
        return kBackupCancelled;
    // The reload reads accounts back from the file, so when the backup brings none, the accounts
    // in memory are written there first.
    if (decoded.images.accounts.empty() && saveEverything && !saveEverything())
        return kBackupSaveFailed;
    // Fields are replaced before the files; when that fails, both files stay untouched.
    if (!restoreFields(paths.fieldsFile, decoded.images.fields))
        return kBackupInvalid;
    if (!replaceWith(paths.accountsFile, decoded.images.accounts) ||
        !replaceWith(paths.settingsFile, decoded.images.settings))
        return kBackupWriteFailed;
    // The reload runs only after every replacement succeeded.
    if (reloadAccountState)
        reloadAccountState();
    return kBackupDone;
}

} // namespace postvane
