/*
 * Holds the process-wide ProgramSettings and the data folder, builds the data files' paths from
 * that folder, reads the settings file into ProgramSettings and writes the state saved at exit.
 * The data folder is guarded by a mutex, so a reader always gets a whole copy. readSettingsFile
 * only parses; readProgramSettings adds the host name, creates the log file, chooses the language
 * and carries over the fields that live only in memory. Every numeric key passes through
 * parseSettingNumber.
 */
#include "data/settings.h"

#include <algorithm>

#include "data/account_table.h"
#include "data/blank_text.h"
#include "data/ini_file.h"
#include "lang/language_choice.h"
#include "platform/file_system.h"

#include <array>
#include <climits>
#include <cmath>
#include <mutex>
#include <unistd.h>

namespace postvane {

const char* const kDefaultTagText =
    "Sent using the PostVane emailing utility. PostVane is made by Tarsel Works, who take no "
    "responsibility for the content of this message.";

namespace {

// Function-local statics are built on first use, and C++ makes that initialisation thread-safe.
std::mutex& pathLock() {
    static std::mutex lock;
    return lock;
}

std::string& storedDataFolder() {
    static std::string folder;
    return folder;
}

// Reads one numeric key of `path`'s section "Settings".
int readNumber(const std::string& path, std::string_view key, std::string_view defaultValue) {
    return parseSettingNumber(readSetting(path, kSettingsSection, key, defaultValue));
}

// Example: "300" gives 300 & 0xFF = 44, and "-1" gives 255.
std::uint8_t readByte(const std::string& path, std::string_view key,
                      std::string_view defaultValue) {
    // The low 8 bits, as the 0-255 settings are held.
    return std::uint8_t(unsigned(readNumber(path, key, defaultValue)) & 0xFFu);
}

bool writeNumber(std::string_view key, int value) {
    return writeProgramSetting(key, std::to_string(value));
}

} // namespace

int messagesPerConnection(std::uint8_t maxPerConnect) {
    // Positions 0 and 1 both mean all messages over one connection, positions 2..7 map to 1..25,
    // and anything above 7 is 0 as well.
    constexpr std::array<int, 8> kCounts{0, 0, 1, 5, 10, 15, 20, 25};
    return maxPerConnect < kCounts.size() ? kCounts[maxPerConnect] : 0;
}

ProgramSettings& programSettings() {
    static ProgramSettings settings;
    return settings;
}

void setDataFolder(const std::string& folder) {
    std::lock_guard guard(pathLock());
    storedDataFolder() = folder;
}

std::string dataFolderPath() {
    std::lock_guard guard(pathLock());
    return storedDataFolder();
}

// Without a data folder the names stand alone (the current folder), never
// "/postvane.ini" in the root folder.
std::string dataFilePath(const char* name) {
    const std::string folder = dataFolderPath();
    // The folder and name are joined with "/"; without a folder the name alone is returned.
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

std::string settingsFilePath() {
    return dataFilePath(kSettingsFileName);
}
std::string accountsFilePath() {
    return dataFilePath(kAccountsFileName);
}

// Reads an optional sign, digits and an optional fraction, and stops at the first other character:
// "12.5" gives 13, "-2.5" gives -3 (std::round rounds halves away from zero), "7x" gives 7, and
// "abc" or "." gives 0. Results beyond int are clamped to INT_MIN..INT_MAX.
int parseSettingNumber(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    value = std::round(negative ? -value : value);
    if (value > double(INT_MAX))
        return INT_MAX;
    if (value < double(INT_MIN))
        return INT_MIN;
    return int(value);
}

std::string defaultLogFilePath() {
    return fs::joinPath(documentsFolder(), "postvane.log");
}

std::string hostComputerName() {
    char name[256] = {};
    // Passing one byte less than the buffer keeps a terminating zero even when the name is cut; on
    // failure the result is "".
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return std::string(name);
}

ProgramSettings readSettingsFile(const std::string& path) {
    // The file is parsed once for all the keys and references below.
    const ini::ReadOnceScope once(path);
    ProgramSettings s;
    const auto text = [&](std::string_view key, std::string_view defaultValue) {
        return readSetting(path, kSettingsSection, key, defaultValue);
    };
    s.messageTemplate = text("MessageTemplate", "");
    s.contentType = readByte(path, "ContentType", "1");
    s.characterSet = text("CharacterSet", "ISO-8859-1");
    s.showIso = readByte(path, "ShowISO", "0");
    s.tagText = text("TagText", kDefaultTagText);
    s.logFile = text("LogFile", defaultLogFilePath());
    s.maxPerConnect = readByte(path, "MaxPerConnect", "0");
    s.ignoreErrors = readByte(path, "IgnoreErr", "1");
    // Clamping before the cast keeps a negative text from wrapping into a huge unsigned limit.
    s.maxPerHour = std::uint32_t(
        std::clamp(parseSettingNumber(text("MaxPerHour", "0")), 0, kMaximumPerHour));
    // Example: "0" gives 1 and "40" gives 16.
    s.connections = std::uint8_t(
        std::clamp(parseSettingNumber(text("Connections", "1")), 1, kMaximumConnections));
    s.emailSort = readByte(path, "EmailSort", "0");
    s.messageSort = readByte(path, "MessageSort", "0");
    s.computer = trimBlanks(text("Computer", ""));
    s.language = text("Language", "");
    return s;
}

void readProgramSettings() {
    ProgramSettings& current = programSettings();
    ProgramSettings read = readSettingsFile(settingsFilePath());
    // The host name fills only the in-memory copy; the file keeps its blank.
    if (read.computer.empty())
        read.computer = trimBlanks(hostComputerName());
    if (!read.logFile.empty())
        (void)fs::appendToFile(read.logFile.str(), {});
    read.language = chooseLanguage(read.language.view());
    // Kept in memory only: not read back at start.
    read.messageColumn = current.messageColumn;
    read.lastAccount = current.lastAccount;
    read.lastTab = current.lastTab;
    current = read;
}

std::string readProgramSetting(std::string_view key, std::string_view defaultValue) {
    return readSetting(settingsFilePath(), kSettingsSection, key, defaultValue);
}

bool writeProgramSetting(std::string_view key, std::string_view value) {
    return writeSetting(settingsFilePath(), kSettingsSection, key, value);
}

int readLastAccount() {
    const int value = readNumber(settingsFilePath(), "LastAccount", "0");
    programSettings().lastAccount = value;
    return value;
}

// Example: a stored 9 with lastPageIndex 3 gives 3, and -2 gives 0.
int readLastTab(int lastPageIndex) {
    int value = readNumber(settingsFilePath(), "LastTab", "0");
    if (value > lastPageIndex)
        value = lastPageIndex;
    if (value < 0)
        value = 0;
    programSettings().lastTab = value;
    return value;
}

bool saveAccountState(int selectedTab, const std::optional<WindowPlacement>& mainWindow) {
    ProgramSettings& s = programSettings();
    s.lastTab = selectedTab;
    s.lastAccount = CurrentAccount;
    bool ok = writeNumber("LastTab", selectedTab);
    // Each write comes before "&& ok", so a failed earlier write never skips a later one; the
    // result is false when any write failed.
    ok = writeNumber("LastAccount", CurrentAccount) && ok;
    if (mainWindow)
        ok = saveWindowPlacement(settingsFilePath(), kMainWindowPositionKey, *mainWindow, true) &&
             ok;
    // The sort directions are saved from memory, where toggling changed them since start.
    ok = writeNumber("EmailSort", s.emailSort) && ok;
    ok = writeNumber("MessageSort", s.messageSort) && ok;
    ok = writeNumber("MessageColumn", s.messageColumn) && ok;
    return ok;
}

} // namespace postvane
