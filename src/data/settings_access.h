// settings_access: reading and writing one setting of an INI file, following the
// "$" references a value may hold. Works on any INI file path (the settings file,
// the update-information file ...).
//
// A value that is not empty and both begins and ends with "$" is a reference; the
// target is the text between the first and the second "$":
//   - a target holding "/" or "\" names a file (blanks trimmed); the setting's value
//     is that file's content, byte for byte, at most kProfileBufferSize - 1 bytes;
//     "" when it cannot be read;
//   - any other target names a key of the same section, read by the same rules
//     with the same default; a key naming itself (case and blanks ignored), a
//     chain of references that comes back to a key already visited, and a chain
//     of more than kMaxReferenceHops references read as "" (so a hostile file
//     cannot make each read walk the whole file: a read costs a bounded number
//     of lookups).
//
//   readSetting(path, section, key, default)
//                  "" when `path` or `key` is empty; an empty section means
//                  "Settings"; `default` when the key is missing
//   writeSetting(path, section, key, value)
//                  false (nothing done) when `path` or `key` is empty; an empty
//                  section means "Settings". A value that neither begins nor ends
//                  with "$" is written through a key reference held by the key (to
//                  the key at the end of the chain); a value that begins or ends
//                  with "$", or a key holding a file reference or no reference, is
//                  written to the key itself (a chain that loops or grows too long:
//                  to the last key before that). False when the write fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr std::size_t kMaxReferenceHops = 64;

std::string readSetting(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view defaultValue = {});
[[nodiscard]] bool writeSetting(const std::string& path, std::string_view section,
                                std::string_view key, std::string_view value);

} // namespace postvane
