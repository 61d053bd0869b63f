/*
 * Converts paths between the system's byte form and QString with QFile's file name encoding, used
 * in both directions.
 */
#include "ui/gui_path.h"

#include <QFile>

namespace postvane {

QString toQPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string fromQPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace postvane
