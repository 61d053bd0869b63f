// data_folder: where the program keeps its data, and the small file tests the
// settings code needs.
//
//   resolveDataFolder(company, product, pathSwitch)
//          the data folder without a trailing "/", created when missing; "" when the
//          product name is blank or a folder cannot be created.
//          With PathSwitch::Honour the process switch "PATH" decides first: "APP"
//          (exactly) is the program's folder; any other value is the folder itself
//          (made absolute). Otherwise the base is $XDG_DATA_HOME (default
//          ~/.local/share; the program folder when neither is known), then the
//          company folder (when the company is not blank) and the product folder.
//          Never falls back to another folder (such as the root folder).
//   wantedDataFolder(company, product, pathSwitch)
//          the folder resolveDataFolder makes and gives, without creating anything
//          ("" when the product name is blank)
//   dataFolderFailureText(wantedFolder)
//          the message shown when that folder cannot be made: it names the folder
//          and says that the program stops
//   documentsFolder()
//          the user's documents folder as `xdg-user-dir DOCUMENTS` gives it:
//          XDG_DOCUMENTS_DIR from ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs or the
//          environment, "$HOME" expanded; else $HOME. No trailing "/".
//   fileExists(path, kind)   true when `path` names an existing file (kind File)
//                            or folder (kind Folder); "" is false
//   fileSizeOrZero(path)     the size in bytes, 0 when it does not exist
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

enum class PathSwitch { Honour, Ignore };
enum class PathKind { File, Folder };

std::string resolveDataFolder(std::string_view companyName, std::string_view productName,
                              PathSwitch pathSwitch = PathSwitch::Honour);
std::string wantedDataFolder(std::string_view companyName, std::string_view productName,
                             PathSwitch pathSwitch = PathSwitch::Honour);
std::string dataFolderFailureText(const std::string& wantedFolder);
std::string documentsFolder();
bool fileExists(const std::string& path, PathKind kind = PathKind::File);
std::int64_t fileSizeOrZero(const std::string& path);

} // namespace postvane
