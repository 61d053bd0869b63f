// gui_path: file paths between the core and Qt. The core holds a path as the
// system's bytes (what open() takes); Qt holds it as a QString. A path chosen in
// a file dialog crosses here once, so a folder named "dossié" is the same folder
// on both sides.
//
//   toQPath(path)     the system's bytes -> QString (QFile::decodeName)
//   fromQPath(path)   QString -> the system's bytes (QFile::encodeName)
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace postvane {

QString toQPath(std::string_view path);
std::string fromQPath(const QString& path);

} // namespace postvane
