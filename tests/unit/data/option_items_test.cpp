// The ten option items (definitions, parameter texts, values), the settings they
// start from, the reload after a confirmed dialog, and the character-set table
// they offer.
#include "data/option_items.h"

#include "data/message_charsets.h"
#include "lang/language_choice.h"
#include "lang/language_table.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace postvane {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

// Splits a definition at every '/'. Empty fields are kept, and text with no slash gives one field.
// The last field runs to the end because substr is given npos - start.
std::vector<std::string> fieldsOf(const std::string& definition) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = definition.find('/', start);
        fields.push_back(definition.substr(start, slash - start));
        if (slash == std::string::npos)
            return fields;
        start = slash + 1;
    }
}

// Points HOME and the data folder into a scratch folder, and clears the language table, the
// language code and the global program settings before each test. TearDown restores HOME only when
// it had a value and resets the settings again.
class OptionItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        m_home = home ? std::optional<std::string>(home) : std::nullopt;
        ::setenv("HOME", m_data.path().c_str(), 1);
        setDataFolder(m_data.path());
        setLanguageTable(std::nullopt);
        setCurrentLanguageCode("");
        programSettings() = ProgramSettings{};
    }
    void TearDown() override {
        if (m_home)
            ::setenv("HOME", m_home->c_str(), 1);
        setDataFolder("");
        programSettings() = ProgramSettings{};
    }

    ScratchFolder m_data;
    std::optional<std::string> m_home;
};

// Each definition has five fields: type letter, label, the section "Settings", key, and tip. The
// tip field must equal the item's own tip, and the key field must equal its key.
TEST_F(OptionItemsTest, TwelveItemsBoundToTheirSettingsKeys) {
    struct Expected {
        const char* type;
        const char* label;
        const char* key;
    };
    const Expected expected[] = {
        {"N", "Message Template", "MessageTemplate"},
        {"L", "Content Type", "ContentType"},
        {"L", "Character Set", "CharacterSet"},
        {"L", "Max. messages per connection", "MaxPerConnect"},
        {"T", "Computer Name", "Computer"},
        {"B", "Ignore Errors", "IgnoreErr"},
        {"N", "Log File", "LogFile"},
        {"L", "Language", "Language"},
        {"T", "Default tag text", "TagText"},
        {"B", "Display ISO codes", "ShowISO"},
        {"T", "Max. messages per hour", "MaxPerHour"},
        {"L", "Connections", "Connections"},
    };
    // The second argument is a '|'-separated list of extra languages, empty here.
    const std::vector<OptionItem> items = optionItems(ProgramSettings{}, "");
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(items[i].definition);
        ASSERT_EQ(fields.size(), 5u) << items[i].definition;
        EXPECT_EQ(fields[0], expected[i].type);
        EXPECT_EQ(fields[1], expected[i].label);
        EXPECT_EQ(fields[2], "Settings");
        EXPECT_EQ(fields[3], expected[i].key);
        EXPECT_EQ(fields[4], items[i].tip);
        EXPECT_FALSE(items[i].tip.empty());
        EXPECT_EQ(items[i].key, expected[i].key);
    }
    EXPECT_EQ(items[0].tip, "Template file for new message body.");
}

// List items give '|'-separated choices. "English (default)" always leads the language list, and
// the given languages follow it in the order passed.
TEST_F(OptionItemsTest, ParameterTextsOfferTheChoices) {
    const std::vector<OptionItem> items = optionItems(ProgramSettings{}, "Deutsch|Nederlands");
    EXPECT_EQ(items[0].parameters, "");
    EXPECT_EQ(items[1].parameters, "Plain Text|HTML");
    // Character sets by name, as the message editor shows them unless ISO codes are asked for.
    EXPECT_TRUE(items[2].parameters.starts_with("ASCII|Arabic (ISO)|")) << items[2].parameters;
    EXPECT_TRUE(items[2].parameters.ends_with("|Western European (ISO)//3"));
    EXPECT_EQ(items[2].parameters.find("ISO-8859-1|"), std::string::npos);
    ProgramSettings codes;
    codes.showIso = 1;
    // With showIso set, the codes are offered instead, in byte order (so "ISO-8859-10" comes
    // before "ISO-8859-2"). The value then stays the stored code, while by default the stored
    // ISO-8859-1 is shown by its name.
    EXPECT_EQ(optionItems(codes, "")[2].parameters,
              "ISO-2022-JP|ISO-8859-1|ISO-8859-10|ISO-8859-13|ISO-8859-14|ISO-8859-15|"
              "ISO-8859-2|ISO-8859-3|ISO-8859-4|ISO-8859-5|ISO-8859-6|ISO-8859-7|ISO-8859-8|"
              "ISO-8859-9|Shift_JIS|US-ASCII|UTF-16|UTF-7|UTF-8//3");
    EXPECT_EQ(optionItems(codes, "")[2].value, "ISO-8859-1");
    EXPECT_EQ(optionItems(ProgramSettings{}, "")[2].value, "Western European (ISO)");
    EXPECT_EQ(items[3].parameters, "All Messages|1|5|10|15|20|25");
    EXPECT_EQ(items[4].parameters, "255");
    EXPECT_EQ(items[5].parameters, "1");
    EXPECT_EQ(items[6].parameters, "Log Files (*.log)|*.log/TRUE");
    EXPECT_EQ(items[7].parameters, "English (default)|Deutsch|Nederlands//1");
    EXPECT_EQ(items[8].parameters, "511");
    EXPECT_EQ(items[9].parameters, "1");
    EXPECT_EQ(items[10].parameters, "7");
    EXPECT_EQ(items[11].parameters, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16");
    EXPECT_EQ(optionItems(ProgramSettings{}, "")[7].parameters, "English (default)//1");
}

// Every setting comes out as text in item order. Numbers are written in decimal, and the strings
// are given as they are set.
TEST_F(OptionItemsTest, ValuesAreTheSettingsAsTexts) {
    ProgramSettings s;
    s.messageTemplate = "/home/ann/template.txt";
    s.contentType = 2;
    s.characterSet = "UTF-8";
    s.maxPerConnect = 4;
    s.computer = "relay-host";
    s.ignoreErrors = 0;
    s.logFile = "/tmp/run.log";
    s.language = "Deutsch";
    s.tagText = "Sent with care.";
    s.showIso = 1;
    s.maxPerHour = 3600;
    s.connections = 4;
    std::vector<std::string> values;
    for (const OptionItem& item : optionItems(s, "Deutsch"))
        values.push_back(item.value);
    EXPECT_EQ(values, (std::vector<std::string>{"/home/ann/template.txt", "2", "UTF-8", "4",
                                                "relay-host", "0", "/tmp/run.log", "Deutsch",
                                                "Sent with care.", "1", "3600", "4"}));
}

// readProgramSettings fills an all-space Computer with the host name, but optionSettingsShown goes
// back to the file. There, the spaces show as "", and the quoted tag text loses its quotes but
// keeps its inner spaces.
TEST_F(OptionItemsTest, ComputerIsShownAsTheFileHoldsIt) {
    writeFile(settingsFilePath(), "[Settings]\r\nComputer=   \r\nTagText=\"  spaced  \"\r\n");
    readProgramSettings();
    ASSERT_FALSE(programSettings().computer.empty()); // the host name, at run time
    const ProgramSettings shown = optionSettingsShown();
    EXPECT_EQ(shown.computer.str(), "");
    EXPECT_EQ(shown.tagText.str(), "  spaced  ");

    // No readProgramSettings follows this write, yet the new, trimmed value shows, because each
    // call rereads the file.
    writeFile(settingsFilePath(), "[Settings]\r\nComputer= relay-7 \r\n");
    EXPECT_EQ(optionSettingsShown().computer.str(), "relay-7");
}

// The file holds 0 for both sort keys while memory holds 1. The reload takes the other keys from
// the file (quoted numbers parse as numbers) but keeps the in-memory sort values.
TEST_F(OptionItemsTest, ReloadTakesTheFileButKeepsTheSortToggles) {
    writeFile(settingsFilePath(), "[Settings]\r\nEmailSort=0\r\nMessageSort=0\r\n");
    readProgramSettings();
    programSettings().emailSort = 1;   // toggled by the user, saved at exit
    programSettings().messageSort = 1;
    writeFile(settingsFilePath(), "[Settings]\r\nEmailSort=0\r\nMessageSort=0\r\n"
                                  "ContentType=\"2\"\r\nMaxPerConnect=\"3\"\r\n");
    reloadSettingsAfterOptions();
    EXPECT_EQ(programSettings().contentType, 2);
    EXPECT_EQ(programSettings().maxPerConnect, 3);
    EXPECT_EQ(programSettings().emailSort, 1);
    EXPECT_EQ(programSettings().messageSort, 1);
}

// With the German table loaded, both the value and the choices use the translated names, and no
// English name is left. With showIso set, the code stays untranslated.
TEST_F(OptionItemsTest, CharacterSetNamesFollowTheLanguageCodesDoNot) {
    setLanguageTable(LanguageTable::loadFolder(POSTVANE_SOURCE_DIR "/res/Languages"));
    setCurrentLanguageCode("de");
    ProgramSettings shown;
    shown.characterSet = "ISO-8859-1";
    const OptionItem names = optionItems(shown, "")[2];
    EXPECT_EQ(names.value, "Westeurop\xC3\xA4isch (ISO)");
    EXPECT_TRUE(names.parameters.ends_with("|Westeurop\xC3\xA4isch (ISO)//3")) << names.parameters;
    EXPECT_NE(names.parameters.find("|Unicode (UTF-8)|"), std::string::npos);
    EXPECT_EQ(names.parameters.find("Western"), std::string::npos);
    shown.showIso = 1;
    EXPECT_EQ(optionItems(shown, "")[2].value, "ISO-8859-1");
    // The language state is cleared again so that the table loaded here does not carry into later
    // tests.
    setCurrentLanguageCode("");
    setLanguageTable(std::nullopt);
}

// There are 19 character sets. Whole entries are "name,code" joined by '|', with no '|' after the
// last one. The 24-character prefix is the first entry and its separator, and the last 33
// characters are the final entry. In table order "Arabic" comes before "ASCII", while sorted by
// bytes "ASCII" comes first.
TEST(CharacterSets, TableOrderSortedOrderAndParts) {
    EXPECT_EQ(characterSetChoices(CharacterSetDisplay::Codes).size(), 19u);
    const std::string entries =
        characterSetTable(CharacterSetParts::WholeEntries, CharacterSetOrder::Table);
    EXPECT_EQ(entries.substr(0, 24), "Arabic (ISO),ISO-8859-6|");
    EXPECT_EQ(entries.substr(entries.size() - 33), "Western European (ISO),ISO-8859-1");
    const std::string names =
        characterSetTable(CharacterSetParts::Names, CharacterSetOrder::Sorted);
    EXPECT_EQ(names.substr(0, 19), "ASCII|Arabic (ISO)|"); // byte order: "S" < "r"
    EXPECT_EQ(characterSetTable(CharacterSetParts::Codes, CharacterSetOrder::Table).substr(0, 20),
              "ISO-8859-6|US-ASCII|");
}

} // namespace
} // namespace postvane
