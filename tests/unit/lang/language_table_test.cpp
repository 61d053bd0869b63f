// Language files: the first line, the body scan, unusable files, loading a
// folder, the binary-search lookup with its fallback and the text cleaning.
#include "lang/language_table.h"

#include "lang/default_texts.h"

#include "lang_test_helpers.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using testing::languageFile;
using testing::ScratchFolder;
using testing::writeFile;

// The documented example. The first line gives code and name, and text before the first line
// starting with [ is a comment. A value may start on the line after its key, and the lines of one
// value are joined without their line break.
const std::string kExample = "de,Deutsch\r\n"
                             "Any text here is a comment.\r\n"
                             "[UI_OK]OK\r\n"
                             "[ui_cancel]\r\n"
                             "Abbrechen\r\n"
                             "[MSG_CLEARACC]Erste Zeile<br>\r\n"
                             "Zweite Zeile\r\n";

// Wraps one language in a table and looks up with no default source, so a missing key gives the
// empty text.
std::string lookUpIn(const Language& language, std::string_view key) {
    const LanguageTable table = LanguageTable::fromLanguages({language});
    return lookUpText(&table, language.code, key, nullptr);
}

// Entries come out sorted by key and upper-cased, so [ui_cancel] is stored as UI_CANCEL. find
// compares exactly and returns the raw value, while lookUpText cleans it and turns <br> into CR
// LF.
TEST(LanguageFile, ParsesTheDocumentedExample) {
    const auto language = parseLanguageFile(languageFile(kExample));
    ASSERT_TRUE(language);
    EXPECT_EQ(language->code, "de");
    EXPECT_EQ(language->name, "Deutsch");
    ASSERT_EQ(language->entries.size(), 3u);
    EXPECT_EQ(language->entries[0].key, "MSG_CLEARACC");
    EXPECT_EQ(language->entries[1].key, "UI_CANCEL");
    EXPECT_EQ(language->entries[2].key, "UI_OK");
    EXPECT_EQ(*language->find("UI_OK"), "OK");
    EXPECT_EQ(*language->find("UI_CANCEL"), "Abbrechen");
    EXPECT_EQ(*language->find("MSG_CLEARACC"), "Erste Zeile<br>Zweite Zeile");
    EXPECT_EQ(language->find("ui_ok"), nullptr); // callers pass upper-case keys
    EXPECT_EQ(lookUpIn(*language, "MSG_CLEARACC"), "Erste Zeile\r\nZweite Zeile");
}

struct BodyCase {
    const char* name;
    std::string body;
    const char* key;
    std::optional<std::string> value;
};

// A key starts only where a line starts with [, and its value runs to the next such line. An empty
// value or key drops the entry while a blank one is kept, and of duplicate keys the first in the
// file wins.
TEST(LanguageFile, BodyScanRules) {
    const BodyCase cases[] = {
        {"multi-line value joined", "[A]one\r\ntwo\r\n three", "A", "onetwo three"},
        {"bracket inside a line", "[A]x [B]y ] z", "A", "x [B]y ] z"},
        {"bracket inside a line is no key", "[A]x [B]y", "B", std::nullopt},
        {"line starting with [ starts a key", "[A]long\r\n[B]next", "B", "next"},
        {"value ends at the next key", "[A]long\r\n[B]next", "A", "long"},
        {"blank-only value is stored", "[A]   ", "A", "   "},
        {"empty value dropped", "[A]\r\n[B]b", "A", std::nullopt},
        {"empty key dropped", "[]value", "", std::nullopt},
        {"unclosed key dropped", "[A]a\r\n[B oops", "B OOPS", std::nullopt},
        {"unclosed key before next key dropped", "[B oops\r\n[C]c", "C", "c"},
        {"key upper-cased, line ends skipped", "[ui_\r\nok]v", "UI_OK", "v"},
        {"key keeps other characters", "[Ui-Ok 1]v", "UI-OK 1", "v"},
        {"text before the first key ignored", "junk]value\r\n[A]a", "JUNK", std::nullopt},
        {"brackets only", "[[[[\r\n]]]]\r\n[\r\n", "[[[", "]]]"},
        {"lone LF line ends", "[A]a\n[B]b\n", "B", "b"},
        {"duplicate key: first in file order", "[A]first\r\n[a]second", "A", "first"},
    };
    // In the brackets-only body, the first [ opens a key that reads [[[ up to the line end, which
    // is skipped, and ] then closes it. The value ]]] ends at the next line's [, which is never
    // closed and so is dropped.
    for (const BodyCase& c : cases) {
        // Each body gets a valid first line and a comment line in front, so only the body rules
        // vary.
        const std::string text = "xx,Test\r\nComment\r\n" + c.body;
        const auto language = parseLanguageFile(languageFile(text));
        // A body with no usable entry makes parsing fail, which counts here as the key not being
        // found.
        const std::string* found = language ? language->find(c.key) : nullptr;
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value) << c.name;
    }
}

// Keys longer than kLanguageKeyLength and values longer than kLanguageWorkArea are cut to those
// lengths, and parsing carries on to the next key, as END shows.
TEST(LanguageFile, KeysAndValuesAreBounded) {
    const std::string longKey(300, 'k');
    const std::string hugeValue(kLanguageWorkArea + 5000, 'v');
    const auto language = parseLanguageFile(
        languageFile("xx,Test\r\n[" + longKey + "]short\r\n[BIG]" + hugeValue + "\r\n[END]e"));
    ASSERT_TRUE(language);
    // The 300 k's are cut to kLanguageKeyLength and upper-cased.
    EXPECT_EQ(*language->find(std::string(kLanguageKeyLength, 'K')), "short");
    EXPECT_EQ(language->find("BIG")->size(), kLanguageWorkArea);
    EXPECT_EQ(*language->find("END"), "e");
}

// The code is lower-cased and cut to three characters (Germ gives ger), and the name ends at the
// next comma and is cut to 31 characters. An empty code, an empty name or a missing comma rejects
// the file. A code of ../ still parses here and is refused only when it would name a file.
TEST(LanguageFile, FirstLineCodeAndName) {
    const struct {
        const char* firstLine;
        std::optional<std::string> code;
        std::string name;
    } cases[] = {
        {"DE,Deutsch", "de", "Deutsch"},
        {"Germ,German", "ger", "German"},
        {"fr,Français,extra", "fr",
         "Fran\xC3\xA7"
         "ais"},
        {"it,A name that is far longer than thirty-one characters", "it",
         "A name that is far longer than "},
        {"../x,Escape", "../", "Escape"},
        {",Nameless", std::nullopt, ""},
        {"nl,", std::nullopt, ""},
        {"nocomma", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto language =
            parseLanguageFile(languageFile(std::string(c.firstLine) + "\r\n[A]a"));
        ASSERT_EQ(language.has_value(), c.code.has_value()) << c.firstLine;
        if (language) {
            EXPECT_EQ(language->code, *c.code);
            EXPECT_EQ(language->name, c.name);
        }
    }
}

// Only UTF-16 LE text after an FF FE mark is read, and a file must yield at least one entry to
// count as a language.
TEST(LanguageFile, UnusableFilesAreSkipped) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"ANSI text", "de,Deutsch\r\n[UI_OK]OK\r\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF"
                            "de,Deutsch\r\n[UI_OK]OK\r\n"},
        {"UTF-16 big endian", "\xFE\xFF" + std::string("\0d\0e", 4)},
        {"empty", ""},
        {"mark only", "\xFF\xFE"},
        {"odd byte after mark", "\xFF\xFE"
                                "d"},
        {"first line only", languageFile("de,Deutsch")},
        {"no entries", languageFile("de,Deutsch\r\nonly a comment\r\n")},
        {"unclosed keys only", languageFile("de,Deutsch\r\n[A\r\n[B\r\n[")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parseLanguageFile(c.bytes)) << c.name;
}

TEST(LanguageFolder, LoadsUsableFilesInNameOrder) {
    ScratchFolder folder;
    writeFile(folder.file("b_de.lng"), languageFile("de,Deutsch (B)\r\n[UI_OK]B-OK"));
    writeFile(folder.file("a_de.LNG"), languageFile("de,Deutsch (A)\r\n[UI_OK]A-OK"));
    writeFile(folder.file("fr.lng"), languageFile("fr,Français\r\n[UI_OK]D'accord"));
    writeFile(folder.file("ansi.lng"), "es,Espanol\r\n[UI_OK]Vale\r\n");
    writeFile(folder.file("utf8.lng"), "\xEF\xBB\xBF"
                                       "pt,Portugues\r\n[UI_OK]Ok\r\n");
    writeFile(folder.file("notes.txt"), languageFile("nl,Nederlands\r\n[UI_OK]Ok"));
    std::filesystem::create_directories(folder.file("folder.lng"));
    const auto table = LanguageTable::loadFolder(folder.path());
    ASSERT_TRUE(table);
    EXPECT_EQ(languageList(&*table, LanguageListForm::CodeAndName),
              "de,Deutsch (A)|de,Deutsch (B)|fr,Fran\xC3\xA7"
              "ais");
    EXPECT_EQ(languageList(&*table, LanguageListForm::Code), "de|de|fr");
    EXPECT_EQ(languageList(&*table, LanguageListForm::Name), "Deutsch (A)|Deutsch (B)|Fran\xC3\xA7"
                                                             "ais");
    // A null table gives an empty list.
    EXPECT_EQ(languageList(nullptr, LanguageListForm::CodeAndName), "");
    // Two files with one code: only the first is ever searched.
    EXPECT_EQ(lookUpText(&*table, "de", "UI_OK", nullptr), "A-OK");
    // Searching by name still finds the second file, but its code de leads lookups to the first.
    EXPECT_EQ(table->findByName("Deutsch (B)")->code, "de");
    EXPECT_EQ(lookUpText(&*table, "fr", "UI_OK", nullptr), "D'accord");
}

// A missing folder is created and, being empty, gives no table. A folder that cannot be created,
// or an empty path, also gives none.
TEST(LanguageFolder, MissingFolderIsCreatedAndEmptyFolderGivesNoTable) {
    ScratchFolder folder;
    const std::string languages = folder.file("Languages");
    EXPECT_FALSE(LanguageTable::loadFolder(languages));
    EXPECT_TRUE(std::filesystem::is_directory(languages));
    writeFile(folder.file("blocker"), "");
    EXPECT_FALSE(LanguageTable::loadFolder(folder.file("blocker") + "/Languages"));
    EXPECT_FALSE(LanguageTable::loadFolder(""));
}

// Found text is cleaned, and a blank value stays empty with no English fallback. A key or code not
// in the table falls back to the default source, or gives the empty text when there is none.
TEST(LanguageLookup, FallsBackToTheDefaultSourceAndCleans) {
    const auto language = parseLanguageFile(languageFile(
        "de,Deutsch\r\n[UI_OK]  OK  \r\n[UI_CANCEL]   \r\n[MSG_TWO]eins<br>zwei<br><br>\r\n"));
    ASSERT_TRUE(language);
    const LanguageTable table = LanguageTable::fromLanguages({*language});
    const struct {
        const char* code;
        const char* key;
        DefaultTextSource source;
        const char* expected;
    } cases[] = {
        {"de", "UI_OK", &defaultText, "OK"},
        {"de", "UI_CANCEL", &defaultText, ""}, // blank value: no English fallback
        {"de", "MSG_TWO", nullptr, "eins\r\nzwei\r\n\r\n"},
        {"de", "UI_CLOSE", &defaultText, "Close"},
        {"de", "UI_CLOSE", nullptr, ""},
        {"", "UI_OK", &defaultText, "OK"},
        {"", "UI_CANCEL", &defaultText, "Cancel"},
        {"fr", "UI_CANCEL", &defaultText, "Cancel"},
        {"DE", "UI_CANCEL", &defaultText, "Cancel"}, // codes compare exactly
        {"de", "NO_SUCH_KEY", &defaultText, ""},
        {"", "ui_cancel", &defaultText, "Cancel"}, // the default table is case-blind
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookUpText(&table, c.code, c.key, c.source), c.expected)
            << c.code << " " << c.key;
    // A null table also falls back to the default source.
    EXPECT_EQ(lookUpText(nullptr, "de", "UI_OK", &defaultText), "OK");
}

// Spaces, tabs, CR and LF are trimmed at both ends. A CR LF pair inside is removed while a lone CR
// or LF stays, and only lower-case <br> becomes CR LF. Since <br>a<br> keeps its outer CR LF, the
// markers are converted after trimming.
TEST(LanguageLookup, CleaningRules) {
    const struct {
        const char* raw;
        const char* clean;
    } cases[] = {
        {"  text \r\n", "text"},
        {"\r\n\t text\t", "text"},
        {"a\r\nb", "ab"},
        {"a\rb\nc", "a\rb\nc"},
        {"a<br>b", "a\r\nb"},
        {"<br>a<br>", "\r\na\r\n"},
        {"a<BR>b", "a<BR>b"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanLanguageText(c.raw), c.clean) << c.raw;
}

// A code may name a file only if it is non-empty and made of letters alone; dots, slashes,
// backslashes, spaces, digits and a byte outside ASCII are refused.
TEST(LanguageCodes, OnlyLettersNameAFile) {
    for (const char* good : {"de", "fr", "deu", "X"})
        EXPECT_TRUE(isLetterCode(good)) << good;
    for (const char* bad : {"", "..", "../", "d/e", "de ", "d1", "\xE4", "d\\e"})
        EXPECT_FALSE(isLetterCode(bad)) << bad;
}

} // namespace
} // namespace postvane
