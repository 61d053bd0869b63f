// file_system: the file and folder operations the core needs, as results.
//
//   readWholeFile(path, maximum)        the bytes (at most the first `maximum` of them, so a
//                                       device or pipe that never ends is read only that
//                                       far), or nullopt when it cannot be read
//   writeFileAtomically(path, bytes, mode)
//                                       writes a temporary file in the same folder,
//                                       flushes it to disk and renames it over `path`;
//                                       on any failure the old file is untouched and
//                                       the temporary file is removed and errno tells
//                                       why. Data files use FileMode::Private (0600).
//   appendToFile(path, bytes)           opens for appending (creating it), writes, closes
//   fileExists / isFolder / fileSize    stat-based tests; fileSize is -1 when missing
//   makeFolders(path)                   creates the folder and its parents
//   removeFile / removeFolder           true when it is gone afterwards
//   fullPath(path)                      absolute, lexically normalised form
//   programFolder()                     folder of the real executable (/proc/self/exe)
//   joinPath(folder, name)              folder + "/" + name
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane::fs {

enum class FileMode { Private, Public }; // 0600 or 0644 (before the umask)

std::optional<std::string> readWholeFile(const std::string& path,
                                         std::size_t maximum = SIZE_MAX);
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes,
                                       FileMode mode = FileMode::Private);
[[nodiscard]] bool appendToFile(const std::string& path, std::string_view bytes);
bool fileExists(const std::string& path);
bool isFolder(const std::string& path);
std::int64_t fileSize(const std::string& path);
bool makeFolders(const std::string& path);
bool removeFile(const std::string& path);
bool removeFolder(const std::string& path);
std::string fullPath(const std::string& path);
std::string programFolder();
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace postvane::fs
