// recent_folders: see recent_folders.h.
#include "data/recent_folders.h"

#include "data/settings.h"
#include "data/settings_access.h"

namespace postvane {
namespace {

// Each kind has its own key; "" comes only from a value outside the enumeration.
const char* keyOf(FileKind kind) {
    switch (kind) {
    case FileKind::Addresses:
        return "Addresses";
    case FileKind::Backup:
        return "Backup";
    case FileKind::MessageBody:
        return "Message";
    case FileKind::Attachment:
        return "Attachment";
    }
    return "";
}

} // namespace

std::string lastFolder(FileKind kind) {
    if (dataFolderPath().empty())
        return {};
    std::string folder = readSetting(settingsFilePath(), kFoldersSection, keyOf(kind));
    // The trailing "/" lets a caller append a file name directly.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool rememberFolder(FileKind kind, const std::string& path) {
    // Example: "/home/u/list.csv" stores "/home/u/"; a bare name with no "/" is refused.
    const std::size_t slash = path.rfind('/');
    if (dataFolderPath().empty() || slash == std::string::npos)
        return false;
    return writeSetting(settingsFilePath(), kFoldersSection, keyOf(kind),
                        path.substr(0, slash + 1));
}

} // namespace postvane
