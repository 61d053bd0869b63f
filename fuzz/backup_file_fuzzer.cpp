// A backup file as restored. Invariant: a backup that is accepted is exactly the
// backup of its images (a second-form backup whose fields part is empty encodes in
// the first form, which reads back as the same images), and an accepted accounts
// image reads whole.
#include "fuzz_check.h"

#include "data/accounts_format.h"
#include "data/backup_file.h"

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedBackup decoded = decodeBackup(bytes);
    if (decoded.result != kBackupDone)
        return 0;
    const BackupImages& images = decoded.images;
    const auto encoded = encodeBackup(images.accounts, images.settings, images.fields);
    FUZZ_CHECK(encoded.has_value(), "an accepted backup can be written again");
    if (images.fields.empty() && bytes.starts_with(kBackupFieldsSignature)) {
        const DecodedBackup again = decodeBackup(*encoded);
        FUZZ_CHECK(again.result == kBackupDone && again.images.accounts == images.accounts &&
                       again.images.settings == images.settings && again.images.fields.empty(),
                   "a backup without fields reads back as the same images");
    } else {
        FUZZ_CHECK(*encoded == bytes, "an accepted backup is the backup of its images");
    }
    if (!decoded.images.accounts.empty())
        FUZZ_CHECK(decodeAccountsFile(decoded.images.accounts).status == DecodeStatus::Read,
                   "an accepted backup holds a whole accounts file");
    return 0;
}
