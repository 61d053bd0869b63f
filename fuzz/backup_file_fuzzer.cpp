// A backup file as restored. Invariant: a backup that is accepted is exactly the
// backup of its two images, and an accepted accounts image reads whole.
#include "fuzz_check.h"

#include "data/accounts_format.h"
#include "data/backup_file.h"

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedBackup decoded = decodeBackup(bytes);
    if (decoded.result != kBackupDone)
        return 0;
    const auto encoded = encodeBackup(decoded.images.accounts, decoded.images.settings);
    FUZZ_CHECK(encoded.has_value() && *encoded == bytes,
               "an accepted backup is the backup of its images");
    if (!decoded.images.accounts.empty())
        FUZZ_CHECK(decodeAccountsFile(decoded.images.accounts).status == DecodeStatus::Read,
                   "an accepted backup holds a whole accounts file");
    return 0;
}
