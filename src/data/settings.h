// settings: the program-wide options (ProgramSettings), the data files' paths and
// when the settings file is read and written. Also brings in the setting
// accessors with "$" references (settings_access.h), the command-line switches
// (switches.h), the data folder (data_folder.h) and window placements
// (window_placement.h).
//
// Section "Settings" of "postvane.ini" in the data folder; every key, its width
// and its default is listed in ProgramSettings below. Integer keys are written as
// decimal numbers; a numeric value is read as a decimal number (text that is not
// a number reads as 0), rounded, and the 0-255 settings keep the low 8 bits.
//
//   programSettings()           the process-wide settings (user-interface thread;
//                               workers read it while BusyFlag is set)
//   setDataFolder(folder)       sets the data folder and derives the file paths
//                               (folder + "/postvane.ini", "/postvane.dat"; the
//                               names alone - the current folder, never the root
//                               folder - while no data folder is set)
//   dataFolderPath() / settingsFilePath() / accountsFilePath()
//   readSettingsFile(path)      the settings of an INI file, in key order, texts cut
//                               to their widths, "Computer" trimmed - nothing else
//                               (no host name, no log file, no language choice);
//                               a missing or unreadable file gives the defaults
//   readProgramSettings()       start-up and after the options dialog: readSettingsFile
//                               on settingsFilePath(); a blank "Computer" becomes the
//                               host name; the log file is created when missing (an
//                               existing one is left as it is; failure ignored); the
//                               language is chosen (lang/language_choice.h) and
//                               "Language" cleared when none is usable or it is the
//                               "English (default)" text
//   readProgramSetting(key, default) / writeProgramSetting(key, value)
//                               readSetting/writeSetting on section "Settings" of
//                               the settings file
//   readLastAccount()           "LastAccount" (default 0)
//   readLastTab(lastPageIndex)  "LastTab" (default 0), clamped to 0..lastPageIndex
//   saveAccountState(selectedTab, mainWindow)
//                               at exit and before a backup, after the accounts file
//                               is saved: writes "LastTab", "LastAccount"
//                               (CurrentAccount), the main window's placement (when
//                               given, as it is: the caller puts show command 0 for
//                               a hidden window) as "Position"/"MainWindow", then "EmailSort",
//                               "MessageSort", "MessageColumn". False when a write fails.
//   defaultLogFilePath()        documentsFolder() + "/postvane.log"
//   hostComputerName()          gethostname(), at most 255 characters
//   parseSettingNumber(text)    the rounded decimal value of a setting text (0 when
//                               it is not a number)
#pragma once

#include "data/data_folder.h"
#include "data/fixed_text.h"
#include "data/settings_access.h"
#include "data/switches.h"
#include "data/window_placement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr const char* kCompanyFolderName = "Tarsel Works";
inline constexpr const char* kProductFolderName = "PostVane";
inline constexpr const char* kSettingsFileName = "postvane.ini";
inline constexpr const char* kAccountsFileName = "postvane.dat";
inline constexpr const char* kDataFolderLogFileName = "postvane.log";
inline constexpr const char* kMainWindowPositionKey = "MainWindow";
inline constexpr const char* kMessageEditorPositionKey = "MessagePos";
inline constexpr const char* kMessageEditorDefaultPosition = "0 0 350 200";

// "Sent using the PostVane emailing utility." and the maker's notice.
extern const char* const kDefaultTagText;

struct ProgramSettings {
    FixedText<260> messageTemplate;           // "MessageTemplate", ""
    std::uint8_t contentType = 1;             // "ContentType": 1 text/plain, 2 text/html
    FixedText<32> characterSet{"ISO-8859-1"}; // "CharacterSet"
    std::uint8_t showIso = 0;                 // "ShowISO": 1 = lists show the codes
    FixedText<512> tagText{kDefaultTagText};  // "TagText"
    FixedText<260> logFile;                   // "LogFile", default defaultLogFilePath()
    std::uint8_t maxPerConnect = 0;           // "MaxPerConnect": list position, 0/1 = all
    std::uint8_t ignoreErrors = 1;            // "IgnoreErr"
    std::uint32_t maxPerHour = 0;             // "MaxPerHour": 0 = no limit
    std::uint8_t connections = 1;             // "Connections": 1..kMaximumConnections
    std::uint8_t emailSort = 0;               // "EmailSort": 0 ascending, 1 descending
    std::uint8_t messageSort = 0;             // "MessageSort"
    FixedText<256> computer;                  // "Computer", trimmed
    FixedText<32> language;                   // "Language": display name, "" = English
    std::uint8_t messageColumn = 0;           // "MessageColumn": written, not read back
    int lastAccount = 0;                      // "LastAccount" (mirrors CurrentAccount)
    int lastTab = 0;                          // "LastTab"
};

inline constexpr int kMaximumConnections = 16;
inline constexpr int kMaximumPerHour = 9999999;

// Messages per connection for a "MaxPerConnect" position: 0 = all over one.
int messagesPerConnection(std::uint8_t maxPerConnect);

ProgramSettings& programSettings();

void setDataFolder(const std::string& folder);
std::string dataFolderPath();
std::string settingsFilePath();
std::string accountsFilePath();

ProgramSettings readSettingsFile(const std::string& path);
void readProgramSettings();
std::string readProgramSetting(std::string_view key, std::string_view defaultValue = {});
[[nodiscard]] bool writeProgramSetting(std::string_view key, std::string_view value);
int readLastAccount();
int readLastTab(int lastPageIndex);
bool saveAccountState(int selectedTab, const std::optional<WindowPlacement>& mainWindow);

std::string defaultLogFilePath();
std::string hostComputerName();
int parseSettingNumber(std::string_view text);

} // namespace postvane
