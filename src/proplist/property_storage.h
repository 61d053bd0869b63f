// property_storage: binding item values to an INI file or to the key store that
// stands in for the registry (a hierarchical INI file: the key path is the
// section name). No Qt; the files are read and written by data/ini_file.
//
// Every item with a name is storable. INI store (kind 0): file = the path,
// section = the item's section or "Settings", key = the item's name. Key store
// (kind 1): file = `options.keyStoreFile`; the path starts with a root
// ("HKEY_CURRENT_USER\..." etc., none given = HKEY_CURRENT_USER); the section is
// root "\" key path "\" item section, without leading or trailing "\".
//
// Stored forms: texts in double quotes (T, L, B, P, N, F, C six hex digits RGB,
// I); bytes (U, M and every item with a key text, the latter RC4-enciphered with
// it) as the hex struct form with checksum plus "<name>Length" holding the byte
// count. Values are cut to 32,000 bytes when written; loaded values to the 1 MiB
// working buffer (a T or M item with a smaller maximum length: to that).
//
//   saveValues(model, kind, path, options)    the number of items written
//   loadValues(model, kind, path, options)    the number of items found and applied;
//                                             an item with no stored value keeps it
//   deleteValues(model, kind, path, options)  the number of items removed
//   keyStoreFileIn(dataFolder)                the key-store file of a data folder
// A kind other than 0 or 1, or a null or empty path: 0 and nothing touched. An item
// that cannot be written or read only fails itself.
#pragma once

#include "proplist/property_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr long long kStoreIni = 0;
inline constexpr long long kStoreKeys = 1;
inline constexpr std::size_t kStorageBufferSize = 1024 * 1024;
inline constexpr std::size_t kIniValueLimit = 32000;

struct StorageOptions {
    std::string keyStoreFile; // the file of store kind 1
    int dpi = 96;             // for font descriptions
};

int saveValues(const PropertyModel& model, long long kind, const char* path,
               const StorageOptions& options);
int loadValues(PropertyModel& model, long long kind, const char* path,
               const StorageOptions& options);
int deleteValues(const PropertyModel& model, long long kind, const char* path,
                 const StorageOptions& options);

// The key-store file in a data folder.
std::string keyStoreFileIn(std::string_view dataFolder);

} // namespace postvane
