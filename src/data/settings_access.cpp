#include "data/settings_access.h"

#include "data/ini_file.h"

namespace postvane {

std::string readSetting(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    if (path.empty() || key.empty())
        return {};
    return ini::readString(path, section.empty() ? kSettingsSection : section, key, defaultValue);
}

bool writeSetting(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value) {
    if (path.empty() || key.empty())
        return false;
    return ini::writeKey(path, section.empty() ? kSettingsSection : section, key, value);
}

} // namespace postvane
