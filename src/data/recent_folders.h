// recent_folders: the folder each kind of file was last chosen in, so that the
// next file dialog for that kind starts there. Kept in section "Folders" of the
// settings file, one key per kind.
//
// Without a data folder nothing is read or written: the settings file's name
// alone would name a file in the current folder, which is nobody's settings.
//
//   FileKind                      what a dialog chooses: address lists, backups,
//                                 message bodies, attachments
//   lastFolder(kind)              the folder, ending in "/"; "" when none is known
//   rememberFolder(kind, path)    keeps the folder of the chosen file `path` (up to
//                                 its last "/"); false when nothing was written (no
//                                 data folder, no folder in the path, failed write)
#pragma once

#include <string>

namespace postvane {

inline constexpr const char* kFoldersSection = "Folders";

enum class FileKind { Addresses, Backup, MessageBody, Attachment };

std::string lastFolder(FileKind kind);
bool rememberFolder(FileKind kind, const std::string& path);

} // namespace postvane
