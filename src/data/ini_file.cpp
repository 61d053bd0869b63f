#include "data/ini_file.h"

namespace postvane::ini {

std::optional<std::string> readKey(const std::string&, std::string_view, std::string_view) {
    return std::nullopt;
}
std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    auto value = readKey(path, section, key);
    return value ? *value : std::string(defaultValue);
}
bool writeKey(const std::string&, std::string_view, std::string_view, std::string_view) {
    return false;
}
bool deleteKey(const std::string&, std::string_view, std::string_view) {
    return false;
}
bool deleteSection(const std::string&, std::string_view) {
    return false;
}
bool writeStruct(const std::string&, std::string_view, std::string_view, std::string_view) {
    return false;
}
std::optional<std::string> readStruct(const std::string&, std::string_view, std::string_view,
                                      std::optional<std::size_t>) {
    return std::nullopt;
}
std::vector<std::string> sectionNames(const std::string&) {
    return {};
}
std::vector<std::string> keyNames(const std::string&, std::string_view) {
    return {};
}

} // namespace postvane::ini
