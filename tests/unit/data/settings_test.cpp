// Settings: "$" references on read and write, the program settings with their
// defaults, widths and numeric rules, the account-state keys, and broken files.
#include "data/settings.h"

#include "data/account_table.h"
#include "data/ini_file.h"
#include "lang/language_choice.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace postvane {
namespace {

using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;

// Points HOME and the XDG folders into a scratch folder for one test.
class SettingsEnvironment : public ::testing::Test {
protected:
    // The four variables are saved before any is changed. HOME then points at a scratch folder,
    // and the XDG variables are unset so that default paths come only from HOME. The data folder,
    // language state and global settings are reset too.
    void SetUp() override {
        remember("HOME");
        remember("XDG_CONFIG_HOME");
        remember("XDG_DATA_HOME");
        remember("XDG_DOCUMENTS_DIR");
        ::setenv("HOME", m_home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        setDataFolder(m_data.path());
        setLanguageTable(std::nullopt);
        setCurrentLanguageCode("");
        programSettings() = ProgramSettings{};
    }
    // Each saved variable gets its old value back, or is unset again if it had none.
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        setDataFolder("");
    }
    // Records a variable's value, or nullopt when it is unset, for TearDown.
    void remember(const char* name) {
        const char* value = std::getenv(name);
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    ScratchFolder m_home;
    ScratchFolder m_data;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

using SettingsReferences = SettingsEnvironment;

TEST_F(SettingsReferences, ReadFollowsKeyAndFileReferences) {
    const std::string path = m_data.file("refs.ini");
    const std::string content = m_data.file("tag.txt");
    writeFile(content, "  Tag line one\r\nTag line two  ");
    // "$name$" names another key in the same section, with spaces inside the dollars trimmed.
    // "$path$" with a path reads that file's whole content.
    writeFile(path, "[Settings]\n"
                    "Alias=$Target$\n"
                    "Target=the value\n"
                    "Chain=$Alias$\n"
                    "Self=$ self $\n"
                    "LoopA=$LoopB$\n"
                    "LoopB=$LoopA$\n"
                    "Dangling=$Nowhere$\n"
                    "File=$ " +
                        content +
                        " $\n"
                        "WinFile=$C:\\no\\such\\file.txt$\n"
                        "MissingFile=$" +
                        m_data.file("none.txt") +
                        "$\n"
                        "Dollars=$only one side\n"
                        "Lone=$\n"
                        "Double=$Target$ignored$\n"
                        "Endless=$/dev/zero$\n"
                        "[Other]\n"
                        "Target=other section\n");
    // Key lookup ignores case, and chains are followed. A reference to itself or a loop gives "".
    // A reference to a missing key gives the fallback, but a path to a file that does not exist
    // gives "". A value with a '$' only at the start, like "$only one side", stays as written. For
    // "$Target$ignored$" only the first pair of dollars counts.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Alias", "the value"},
        {"alias", "the value"},
        {"Chain", "the value"},
        {"Self", ""},
        {"LoopA", ""},
        {"Dangling", "fallback"},
        {"File", "  Tag line one\r\nTag line two  "},
        {"WinFile", ""},
        {"MissingFile", ""},
        {"Dollars", "$only one side"},
        {"Lone", ""},
        {"Double", "the value"},
        {"Missing", "fallback"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readSetting(path, "Settings", c.key, "fallback"), c.expected) << c.key;
    // A file that never ends is read up to the buffer size only.
    EXPECT_EQ(readSetting(path, "Settings", "Endless"), std::string(1048575, '\0'));
    EXPECT_EQ(readSetting(path, "", "Alias"), "the value"); // "" means "Settings"
    EXPECT_EQ(readSetting(path, "Other", "Target"), "other section");
    // An empty path or an empty key gives "", not the fallback.
    EXPECT_EQ(readSetting("", "Settings", "Alias", "fallback"), "");
    EXPECT_EQ(readSetting(path, "Settings", "", "fallback"), "");
}

TEST_F(SettingsReferences, WriteGoesThroughKeyReferencesOnly) {
    const std::string path = m_data.file("refs.ini");
    const std::string content = m_data.file("tag.txt");
    writeFile(content, "file text");
    writeFile(path, "[Settings]\n"
                    "Alias=$Target$\n"
                    "Target=old\n"
                    "Chain=$Alias$\n"
                    "File=$" +
                        content +
                        "$\n"
                        "Self=$Self$\n"
                        "LoopA=$LoopB$\n"
                        "LoopB=$LoopA$\n");
    // ini::readKey returns the stored text without following references. So the write to Alias
    // lands in Target while Alias keeps "$Target$", and the two-hop write through Chain lands in
    // Target as well.
    ASSERT_TRUE(writeSetting(path, "Settings", "Alias", "new"));
    EXPECT_EQ(ini::readKey(path, "Settings", "Alias"), "$Target$");
    EXPECT_EQ(ini::readKey(path, "Settings", "Target"), "new");
    ASSERT_TRUE(writeSetting(path, "Settings", "Chain", "newer"));
    EXPECT_EQ(ini::readKey(path, "Settings", "Chain"), "$Alias$");
    EXPECT_EQ(ini::readKey(path, "Settings", "Alias"), "$Target$");
    EXPECT_EQ(ini::readKey(path, "Settings", "Target"), "newer");
    // A file reference is replaced, and so is a reference to the key itself.
    ASSERT_TRUE(writeSetting(path, "Settings", "File", "plain"));
    EXPECT_EQ(ini::readKey(path, "Settings", "File"), "plain");
    EXPECT_EQ(readFile(content), "file text");
    ASSERT_TRUE(writeSetting(path, "Settings", "Self", "mine"));
    EXPECT_EQ(ini::readKey(path, "Settings", "Self"), "mine");
    // A value with a "$" at either end replaces the reference.
    ASSERT_TRUE(writeSetting(path, "Settings", "Alias", "$Other$"));
    EXPECT_EQ(ini::readKey(path, "Settings", "Alias"), "$Other$");
    EXPECT_EQ(ini::readKey(path, "Settings", "Target"), "newer");
    // A loop of references ends at its last key instead of running forever.
    ASSERT_TRUE(writeSetting(path, "Settings", "LoopA", "broken"));
    EXPECT_EQ(readSetting(path, "Settings", "LoopA"), "broken");
    // An empty path or an empty key makes the write fail.
    EXPECT_FALSE(writeSetting("", "Settings", "A", "1"));
    EXPECT_FALSE(writeSetting(path, "Settings", "", "1"));
}

using ProgramSettingsTest = SettingsEnvironment;

// With no file, contentType is 1, the character set is ISO-8859-1 and ignoreErrors is 1. The log
// file is postvane.log in HOME, since no XDG documents folder is set. Every other number is 0 and
// every other text is empty.
TEST_F(ProgramSettingsTest, MissingFileGivesEveryDefault) {
    const ProgramSettings s = readSettingsFile(m_data.file("none.ini"));
    EXPECT_EQ(s.messageTemplate.view(), "");
    EXPECT_EQ(s.contentType, 1);
    EXPECT_EQ(s.characterSet.view(), "ISO-8859-1");
    EXPECT_EQ(s.showIso, 0);
    EXPECT_EQ(s.tagText.view(), kDefaultTagText);
    EXPECT_EQ(s.tagText.view().substr(0, 41), "Sent using the PostVane emailing utility.");
    EXPECT_EQ(s.logFile.view(), m_home.path() + "/postvane.log");
    EXPECT_EQ(s.maxPerConnect, 0);
    EXPECT_EQ(s.ignoreErrors, 1);
    EXPECT_EQ(s.emailSort, 0);
    EXPECT_EQ(s.messageSort, 0);
    EXPECT_EQ(s.computer.view(), "");
    EXPECT_EQ(s.language.view(), "");
}

// Texts are cut to fixed lengths: 259 for the template, 31 for the character set and language, 511
// for the tag text. Numbers are rounded and keep their low 8 bits, so 2.6 gives 3, 257 gives 1 and
// -1 gives 255. "yes" parses as 0, surrounding spaces are ignored, and an empty LogFile stays
// empty here.
TEST_F(ProgramSettingsTest, ValuesAreCutAndNumbersRoundedToLowBits) {
    const std::string path = m_data.file("s.ini");
    writeFile(path, "[Settings]\r\n"
                    "MessageTemplate=" +
                        std::string(400, 't') +
                        "\r\n"
                        "ContentType=2.6\r\n"
                        "CharacterSet=" +
                        std::string(40, 'c') +
                        "\r\n"
                        "ShowISO=yes\r\n"
                        "TagText=" +
                        std::string(600, 'g') +
                        "\r\n"
                        "LogFile=\r\n"
                        "MaxPerConnect=257\r\n"
                        "IgnoreErr=-1\r\n"
                        "EmailSort= 1 \r\n"
                        "MessageSort=1abc\r\n"
                        "Computer=   my-box   \r\n"
                        "Language=" +
                        std::string(40, 'l') + "\r\n");
    const ProgramSettings s = readSettingsFile(path);
    EXPECT_EQ(s.messageTemplate.length(), 259u);
    EXPECT_EQ(s.contentType, 3);
    EXPECT_EQ(s.characterSet.length(), 31u);
    EXPECT_EQ(s.showIso, 0);
    EXPECT_EQ(s.tagText.length(), 511u);
    EXPECT_EQ(s.logFile.view(), "");
    EXPECT_EQ(s.maxPerConnect, 1);
    EXPECT_EQ(s.ignoreErrors, 255);
    EXPECT_EQ(s.emailSort, 1);
    EXPECT_EQ(s.messageSort, 1);
    EXPECT_EQ(s.computer.view(), "my-box");
    EXPECT_EQ(s.language.length(), 31u);
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Leading spaces and a '+' are
// accepted, and parsing stops at the first character that doesn't fit. "0x10" stops at 'x' and
// gives 0. Values too large for an int are clamped to 2147483647.
TEST(SettingNumbers, ParseLikeTheStoredDecimalForm) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"0", 0},
                 {"12", 12},
                 {"-3", -3},
                 {"2.5", 3},
                 {"-2.5", -3},
                 {"2.4", 2},
                 {"abc", 0},
                 {"", 0},
                 {" 7 ", 7},
                 {"+4", 4},
                 {"12abc", 12},
                 {".6", 1},
                 {"99999999999", 2147483647},
                 {"0x10", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(parseSettingNumber(c.text), c.expected) << c.text;
}

// Positions 2 to 7 give 1, 5, 10, 15, 20 and 25 messages. Positions 0, 1, 8, 9 and 255 all give 0.
TEST(SettingNumbers, MaxPerConnectPositions) {
    const int expected[] = {0, 0, 1, 5, 10, 15, 20, 25, 0, 0};
    for (int position = 0; position < 10; ++position)
        EXPECT_EQ(messagesPerConnection(std::uint8_t(position)), expected[position]) << position;
    EXPECT_EQ(messagesPerConnection(255), 0);
}

// readProgramSettings replaces an all-space Computer with the host name cut to 255 characters. It
// creates the log file empty when missing, and it turns "Use Default" into an empty language with
// an empty language code.
TEST_F(ProgramSettingsTest, ReadProgramSettingsCompletesComputerLogFileAndLanguage) {
    const std::string logFile = m_data.file("logs.log");
    ASSERT_TRUE(writeProgramSetting("Computer", "   "));
    ASSERT_TRUE(writeProgramSetting("LogFile", logFile));
    ASSERT_TRUE(writeProgramSetting("Language", "Use Default"));
    ASSERT_TRUE(writeProgramSetting("MaxPerConnect", "3"));
    readProgramSettings();
    const ProgramSettings& s = programSettings();
    EXPECT_FALSE(s.computer.empty());
    EXPECT_EQ(s.computer.view(), hostComputerName().substr(0, 255));
    EXPECT_EQ(readFile(logFile), "");
    EXPECT_EQ(s.language.view(), "");
    EXPECT_EQ(s.maxPerConnect, 3);
    EXPECT_EQ(currentLanguageCode(), "");

    // An existing log keeps its lines; an unknown language falls back silently.
    writeFile(logFile, "earlier line\r\n");
    ASSERT_TRUE(writeProgramSetting("Language", "Klingon"));
    ASSERT_TRUE(writeProgramSetting("Computer", " host-a "));
    readProgramSettings();
    EXPECT_EQ(readFile(logFile), "earlier line\r\n");
    EXPECT_EQ(programSettings().language.view(), "");
    EXPECT_EQ(programSettings().computer.view(), "host-a");
}

// The documents folder comes from the user-dirs file, with $HOME expanded, and readProgramSettings
// creates the log file there.
TEST_F(ProgramSettingsTest, DefaultLogFileFollowsTheDocumentsFolder) {
    std::filesystem::create_directories(m_home.file(".config"));
    std::filesystem::create_directories(m_home.file("Dokumente"));
    writeFile(m_home.file(".config/user-dirs.dirs"),
              "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(defaultLogFilePath(), m_home.path() + "/Dokumente/postvane.log");
    readProgramSettings();
    EXPECT_EQ(readFile(m_home.file("Dokumente/postvane.log")), "");
}

// Unreadable bytes and a folder in place of the file both read as the defaults.
TEST_F(ProgramSettingsTest, BrokenSettingsFilesGiveDefaults) {
    writeFile(settingsFilePath(), std::string("\xff\xfe[\0S\0e\0t\0]\0", 10) + "\n=\n[[[\n");
    EXPECT_EQ(readSettingsFile(settingsFilePath()).contentType, 1);
    std::filesystem::remove(settingsFilePath());
    std::filesystem::create_directories(settingsFilePath()); // a folder in its place
    const ProgramSettings s = readSettingsFile(settingsFilePath());
    EXPECT_EQ(s.characterSet.view(), "ISO-8859-1");
    EXPECT_EQ(s.ignoreErrors, 1);
}

// The tab comes from the argument and the account from the CurrentAccount global. The sort and
// column values come from the global program settings. The window placement is stored under
// [Position] as "x y width height state". readLastTab caps the stored tab at its argument, so
// stored 2 with a limit of 1 gives 1, and a negative value gives 0.
TEST_F(ProgramSettingsTest, AccountStateIsSavedAndReadBackClamped) {
    CurrentAccount = 4;
    programSettings().emailSort = 1;
    programSettings().messageColumn = 2;
    ASSERT_TRUE(saveAccountState(2, WindowPlacement{{10, 20, 500, 400}, kShowMaximized}));
    EXPECT_EQ(readProgramSetting("LastTab"), "2");
    EXPECT_EQ(readProgramSetting("LastAccount"), "4");
    EXPECT_EQ(readProgramSetting("EmailSort"), "1");
    EXPECT_EQ(readProgramSetting("MessageSort"), "0");
    EXPECT_EQ(readProgramSetting("MessageColumn"), "2");
    EXPECT_EQ(readSetting(settingsFilePath(), "Position", "MainWindow"), "10 20 500 400 3");
    EXPECT_EQ(readLastAccount(), 4);
    EXPECT_EQ(readLastTab(2), 2);
    EXPECT_EQ(readLastTab(1), 1);
    ASSERT_TRUE(writeProgramSetting("LastTab", "-5"));
    EXPECT_EQ(readLastTab(2), 0);
    // CurrentAccount is global, so it is reset here for later tests.
    CurrentAccount = 0;
}

TEST_F(ProgramSettingsTest, FilePathsFollowTheDataFolder) {
    EXPECT_EQ(settingsFilePath(), m_data.path() + "/postvane.ini");
    EXPECT_EQ(accountsFilePath(), m_data.path() + "/postvane.dat");
    // Without a data folder the names stand alone, never in the root folder.
    setDataFolder("");
    EXPECT_EQ(settingsFilePath(), "postvane.ini");
    EXPECT_EQ(accountsFilePath(), "postvane.dat");
}

} // namespace
} // namespace postvane
