#include "data/data_folder.h"

#include "platform/file_system.h"

namespace postvane {

std::string resolveDataFolder(std::string_view, std::string_view, PathSwitch) {
    return {};
}
std::string documentsFolder() {
    return {};
}
bool fileExists(const std::string& path, PathKind kind) {
    return kind == PathKind::Folder ? fs::isFolder(path)
                                    : fs::fileExists(path) && !fs::isFolder(path);
}
std::int64_t fileSizeOrZero(const std::string& path) {
    const auto size = fs::fileSize(path);
    return size < 0 ? 0 : size;
}

} // namespace postvane
