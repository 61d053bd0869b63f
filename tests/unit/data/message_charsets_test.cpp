// The character-set table and the choices of the editor's character-set list.
#include "data/message_charsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// A language that translates two of the names; the others have no text.
std::string someGerman(std::string_view key) {
    // Two keys get text; any other key gets an empty string, which the tests below show leaves the
    // English name in place.
    if (key == "UI_CHARSET19")
        return "Westeurop\xC3\xA4isch (ISO)";
    if (key == "UI_CHARSET01")
        return "Arabisch (ISO)";
    return {};
}

// Collects the shown text of each choice, in list order.
std::vector<std::string> shownTexts(const std::vector<CharacterSetChoice>& choices) {
    std::vector<std::string> shown;
    for (const CharacterSetChoice& choice : choices)
        shown.push_back(choice.shown);
    return shown;
}

// Entries are joined by "|". WholeEntries writes "name,code" per entry, while Names and Codes
// write one part. Table order keeps the table's own order, and Sorted orders by bytes.
TEST(CharacterSetTable, ModesAndOrder) {
    const struct {
        CharacterSetParts parts;
        CharacterSetOrder order;
        std::string begins;
        std::string ends;
    } cases[] = {
        {CharacterSetParts::WholeEntries, CharacterSetOrder::Table,
         "Arabic (ISO),ISO-8859-6|ASCII,US-ASCII|", "|Western European (ISO),ISO-8859-1"},
        {CharacterSetParts::Names, CharacterSetOrder::Table, "Arabic (ISO)|ASCII|Baltic (ISO)|",
         "|Unicode (UTF-8)|Western European (ISO)"},
        {CharacterSetParts::Codes, CharacterSetOrder::Table, "ISO-8859-6|US-ASCII|ISO-8859-4|",
         "|UTF-7|UTF-8|ISO-8859-1"},
        // Byte order puts capital "S" before small "r".
        {CharacterSetParts::Names, CharacterSetOrder::Sorted, "ASCII|Arabic (ISO)|Baltic (ISO)|",
         "|Western European (ISO)"},
        {CharacterSetParts::Codes, CharacterSetOrder::Sorted,
         "ISO-2022-JP|ISO-8859-1|ISO-8859-10|ISO-8859-13|ISO-8859-14|ISO-8859-15|ISO-8859-2|",
         "|Shift_JIS|US-ASCII|UTF-16|UTF-7|UTF-8"},
    };
    for (const auto& test : cases) {
        const std::string table = characterSetTable(test.parts, test.order);
        EXPECT_EQ(table.substr(0, test.begins.size()), test.begins) << table;
        ASSERT_GE(table.size(), test.ends.size());
        EXPECT_EQ(table.substr(table.size() - test.ends.size()), test.ends) << table;
        // Eighteen separators means 19 entries in every mode, matching the 19 choices checked
        // below.
        EXPECT_EQ(std::count(table.begin(), table.end(), '|'), 18) << table;
    }
}

TEST(CharacterSetTable, NamesTranslateToCodes) {
    // English names map to their codes.
    EXPECT_EQ(characterSetCodeForName("Lithuanian (ISO)"), "ISO-8859-13");
    EXPECT_EQ(characterSetCodeForName("Japanese (JIS)"), "Shift_JIS");
    EXPECT_EQ(characterSetCodeForName("Unicode (UTF-16)"), "UTF-16");
    // A code (the list shows codes) is its own translation.
    EXPECT_EQ(characterSetCodeForName("ISO-8859-2"), "ISO-8859-2");
}

TEST(CharacterSetChoices, SortedAsTheDropDownListKeepsThem) {
    const std::vector<std::string> names = shownTexts(characterSetChoices(CharacterSetDisplay::Names));
    ASSERT_EQ(names.size(), 19u);
    // The drop-down list compares letters without regard to case, so "Arabic" precedes "ASCII",
    // the reverse of the byte-sorted table. From the third entry on, both orders agree.
    EXPECT_EQ(names.front(), "Arabic (ISO)"); // letters compared without regard to case
    EXPECT_EQ(names[1], "ASCII");
    EXPECT_EQ(names.back(), "Western European (ISO)");
    EXPECT_TRUE(std::is_sorted(names.begin() + 2, names.end()));

    const std::vector<std::string> codes = shownTexts(characterSetChoices(CharacterSetDisplay::Codes));
    // Codes are sorted the same way, from "ISO-2022-JP" to "UTF-8".
    EXPECT_EQ(codes.front(), "ISO-2022-JP");
    EXPECT_EQ(codes.back(), "UTF-8");
}

// The lookup matches codes without regard to case, so "shift_jis" finds Shift_JIS. Without a
// matching code, including the empty one, index 0 is returned.
TEST(CharacterSetChoices, TheMessageCodeSelectsItsEntryWhateverIsShown) {
    const struct {
        CharacterSetDisplay display;
        const char* code;
        const char* selected;
    } cases[] = {
        {CharacterSetDisplay::Names, "ISO-8859-13", "Lithuanian (ISO)"},
        {CharacterSetDisplay::Codes, "ISO-8859-13", "ISO-8859-13"},
        {CharacterSetDisplay::Names, "shift_jis", "Japanese (JIS)"},
        {CharacterSetDisplay::Names, "UTF-8", "Unicode (UTF-8)"},
        // No entry has the code: the first entry of the list.
        {CharacterSetDisplay::Names, "windows-1252", "Arabic (ISO)"},
        {CharacterSetDisplay::Codes, "", "ISO-2022-JP"},
    };
    for (const auto& test : cases) {
        const auto choices = characterSetChoices(test.display);
        EXPECT_EQ(choices[choiceIndexForCode(choices, test.code)].shown, test.selected)
            << test.code;
    }
}

// Translation changes only the shown texts, never the codes, and sorting follows the shown text.
// So the translated Arabic name comes first, and the translated name of ISO-8859-1 moves to the
// end.
TEST(CharacterSetChoices, NamesComeInTheCurrentLanguageCodesStayCodes) {
    const auto names = characterSetChoices(CharacterSetDisplay::Names, someGerman);
    ASSERT_EQ(names.size(), 19u);
    // Untranslated names stay English; the list is sorted by what it shows.
    EXPECT_EQ(shownTexts(names).front(), "Arabisch (ISO)");
    EXPECT_EQ(shownTexts(names)[1], "ASCII");
    EXPECT_EQ(names.back().shown, "Westeurop\xC3\xA4isch (ISO)");
    EXPECT_EQ(names.back().code, "ISO-8859-1");
    EXPECT_EQ(names[choiceIndexForCode(names, "iso-8859-1")].shown, "Westeurop\xC3\xA4isch (ISO)");
    EXPECT_EQ(names[choiceIndexForCode(names, "ISO-8859-13")].shown, "Lithuanian (ISO)");
    // Codes are shown as they are whatever the translator, and a null translator behaves like
    // none.
    EXPECT_EQ(shownTexts(characterSetChoices(CharacterSetDisplay::Codes, someGerman)),
              shownTexts(characterSetChoices(CharacterSetDisplay::Codes)));
    EXPECT_EQ(shownTexts(characterSetChoices(CharacterSetDisplay::Names, nullptr)),
              shownTexts(characterSetChoices(CharacterSetDisplay::Names)));
}

// A name is found in the translated or the English form and must match exactly, case included.
// Anything unmatched is returned unchanged, as if it were already a code.
TEST(CharacterSetTable, ShownNamesOfEitherLanguageTranslateToCodes) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Westeurop\xC3\xA4isch (ISO)", "ISO-8859-1"},
        {"Western European (ISO)", "ISO-8859-1"}, // chosen before the language changed
        {"Lithuanian (ISO)", "ISO-8859-13"},
        {"ISO-8859-2", "ISO-8859-2"},
        {"westeurop\xC3\xA4isch (iso)", "westeurop\xC3\xA4isch (iso)"}, // exact names only
    };
    for (const auto& each : cases)
        EXPECT_EQ(characterSetCodeForName(each.name, someGerman), each.code) << each.name;
    // The table itself keeps its English names and the codes.
    EXPECT_EQ(
        characterSetTable(CharacterSetParts::WholeEntries, CharacterSetOrder::Table).substr(0, 24),
        "Arabic (ISO),ISO-8859-6|");
}

} // namespace
} // namespace postvane
