#include "data/settings.h"

#include "data/account_table.h"

namespace postvane {

const char* const kDefaultTagText = "Sent using the PostVane emailing utility.";

int messagesPerConnection(std::uint8_t) {
    return 0;
}
ProgramSettings& programSettings() {
    static ProgramSettings settings;
    return settings;
}
namespace {
std::string& storedDataFolder() {
    static std::string folder;
    return folder;
}
} // namespace
void setDataFolder(const std::string& folder) {
    storedDataFolder() = folder;
}
std::string dataFolderPath() {
    return storedDataFolder();
}
std::string settingsFilePath() {
    return storedDataFolder() + "/" + kSettingsFileName;
}
std::string accountsFilePath() {
    return storedDataFolder() + "/" + kAccountsFileName;
}
ProgramSettings readSettingsFile(const std::string&) {
    return {};
}
void readProgramSettings() {}
std::string readProgramSetting(std::string_view key, std::string_view defaultValue) {
    return readSetting(settingsFilePath(), kSettingsSection, key, defaultValue);
}
bool writeProgramSetting(std::string_view key, std::string_view value) {
    return writeSetting(settingsFilePath(), kSettingsSection, key, value);
}
int readLastAccount() {
    return 0;
}
int readLastTab(int) {
    return 0;
}
bool saveAccountState(int, const std::optional<WindowPlacement>&) {
    return false;
}
std::string defaultLogFilePath() {
    return {};
}
std::string hostComputerName() {
    return {};
}
int parseSettingNumber(std::string_view) {
    return 0;
}

} // namespace postvane
