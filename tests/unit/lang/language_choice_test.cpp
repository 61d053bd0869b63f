// Choosing the language by its display name, checking its file, the "Language
// Error" report, and the process-wide lookups that follow the choice.
#include "lang/language_choice.h"

#include "lang/program_text.h"
#include "platform/message_box.h"

#include "lang_test_helpers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace postvane {
namespace {

using testing::languageFile;
using testing::ScratchFolder;
using testing::writeFile;

// Each test gets a fresh Languages folder as the program's folder, English as the current
// language, and a message box handler that records every request and answers Ok instead of showing
// anything. TearDown resets all of these process-wide settings.
class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_languages = m_root.file("Languages");
        std::filesystem::create_directories(m_languages);
        setLanguagesFolder(m_languages);
        setCurrentLanguageCode("");
        // The handler captures this and is removed in TearDown, before m_boxes goes away.
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return MessageAnswer::Ok;
        });
    }
    void TearDown() override {
        setMessageBoxHandler({});
        setLanguagesFolder("");
        setUserLanguagesFolder("");
        setCurrentLanguageCode("");
        releaseLanguageTable();
    }

    ScratchFolder m_root;
    std::string m_languages;
    std::vector<MessageBoxRequest> m_boxes;
};

// chooseLanguage returns the display name it chose and sets the matching code; keys the file
// lacks, such as UI_CANCEL, still come out in English.
TEST_F(LanguageChoiceTest, ChoosesByNameAndLooksUpInThatLanguage) {
    writeFile(m_languages + "/de.lng",
              languageFile("de,Deutsch\r\n[UI_OK]Jawohl\r\n[UI_USEDEFAULT]Standard\r\n"));
    // The table is read from disk only when loadLanguageTable runs, so the files are written
    // first.
    loadLanguageTable();
    ASSERT_NE(languageTable(), nullptr);
    EXPECT_EQ(chooseLanguage("Deutsch"), "Deutsch");
    EXPECT_EQ(currentLanguageCode(), "de");
    EXPECT_EQ(ProgramText("UI_OK"), "Jawohl");
    EXPECT_EQ(ProgramText("UI_CANCEL"), "Cancel");
    // "English (default)" is compared with the English text, whatever language is current.
    EXPECT_EQ(chooseLanguage("English (default)"), "");
    EXPECT_EQ(currentLanguageCode(), "");
    EXPECT_EQ(ProgramText("UI_OK"), "OK");
    EXPECT_TRUE(m_boxes.empty());
}

// Languages from the user's folder are listed after the program's. When both folders hold a file
// for one code, lookups by that code find the program's file first, though both names appear in
// the list.
TEST_F(LanguageChoiceTest, UserFolderAddsLanguagesAfterTheProgramsOwn) {
    const std::string user = m_root.file("data/Languages");
    std::filesystem::create_directories(user);
    setUserLanguagesFolder(user);
    writeFile(m_languages + "/de.lng", languageFile("de,Deutsch\r\n[UI_OK]Jawohl"));
    writeFile(user + "/nl.lng", languageFile("nl,Nederlands\r\n[UI_OK]Goed"));
    // The same code in the user's folder: the program's file is found first.
    writeFile(user + "/de.lng", languageFile("de,Deutsch (eigen)\r\n[UI_OK]Gut"));
    loadLanguageTable();
    EXPECT_EQ(languageList(languageTable(), LanguageListForm::Name),
              "Deutsch|Deutsch (eigen)|Nederlands");
    EXPECT_EQ(chooseLanguage("Nederlands"), "Nederlands");
    EXPECT_EQ(ProgramText("UI_OK"), "Goed");
    EXPECT_EQ(chooseLanguage("Deutsch"), "Deutsch");
    EXPECT_EQ(ProgramText("UI_OK"), "Jawohl");
    EXPECT_TRUE(m_boxes.empty());
}

// A table can come from the user's folder alone; a user folder that does not exist yields no table
// and is not created.
TEST_F(LanguageChoiceTest, OnlyTheUserFolderHoldsLanguages) {
    const std::string user = m_root.file("data/Languages");
    std::filesystem::create_directories(user);
    setUserLanguagesFolder(user);
    writeFile(user + "/nl.lng", languageFile("nl,Nederlands\r\n[UI_OK]Goed"));
    loadLanguageTable();
    ASSERT_NE(languageTable(), nullptr);
    EXPECT_EQ(chooseLanguage("Nederlands"), "Nederlands");
    // A user folder that is missing is not created, and no language comes from it.
    setUserLanguagesFolder(m_root.file("elsewhere/Languages"));
    loadLanguageTable();
    EXPECT_EQ(languageTable(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_root.file("elsewhere")));
}

// Names match exactly, case and spaces included. Any name not found resets the code to English,
// returns the empty string and shows nothing; with no table loaded, even a valid name fails this
// way.
TEST_F(LanguageChoiceTest, UnknownOrEmptyNamesFallBackSilently) {
    writeFile(m_languages + "/de.lng", languageFile("de,Deutsch\r\n[UI_OK]Jawohl"));
    loadLanguageTable();
    for (const char* name : {"", "deutsch", "Deutsch ", "Klingon"}) {
        // Starting from de each time shows that a failed choice actively switches back to English.
        setCurrentLanguageCode("de");
        EXPECT_EQ(chooseLanguage(name), "") << name;
        EXPECT_EQ(currentLanguageCode(), "") << name;
    }
    EXPECT_TRUE(m_boxes.empty());
    releaseLanguageTable();
    EXPECT_EQ(chooseLanguage("Deutsch"), "");
}

// The file's name must be its code plus .lng. Here german.lng declares de but no de.lng exists, so
// the choice fails with one Language Error report and English stays current.
TEST_F(LanguageChoiceTest, FileNamedOtherThanItsCodeReportsLanguageError) {
    writeFile(m_languages + "/german.lng", languageFile("de,Deutsch\r\n[UI_OK]Jawohl"));
    loadLanguageTable();
    EXPECT_EQ(chooseLanguage("Deutsch"), "");
    EXPECT_EQ(currentLanguageCode(), "");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Language Error");
    EXPECT_EQ(m_boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(m_boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(m_boxes[0].text,
              "The selected language type \"de\" is not valid or was not found. English will now "
              "be used as the default language for this application.");
}

// A code of ../ would name ../.lng, the file written just outside the folder, and .. would name
// ..lng inside it; both are refused because codes that are not plain letters never form a path.
TEST_F(LanguageChoiceTest, CodesThatAreNotLettersNeverNameAFile) {
    // A file whose first line carries a path-like code, and a file outside the
    // folder that such a code would reach.
    writeFile(m_languages + "/evil.lng", languageFile("../,Evil\r\n[UI_OK]x"));
    writeFile(m_root.file(".lng"), "outside");
    writeFile(m_languages + "/..lng", "inside");
    loadLanguageTable();
    EXPECT_EQ(chooseLanguage("Evil"), "");
    EXPECT_EQ(currentLanguageCode(), "");
    ASSERT_EQ(m_boxes.size(), 1u);
    for (const char* code : {"..", "../", "d/e", "", "d e"})
        EXPECT_FALSE(checkLanguageFile(code, false)) << code;
    EXPECT_EQ(m_boxes.size(), 1u); // no report when reporting is off
}

// A missing program folder is recreated by the check, which still fails and reports once for the
// absent de.lng. When a plain file blocks the path, creation fails and no further report appears.
TEST_F(LanguageChoiceTest, CheckCreatesAMissingFolderAndFailsSilentlyWhenItCannot) {
    std::filesystem::remove_all(m_languages);
    EXPECT_FALSE(checkLanguageFile("de", true));
    EXPECT_TRUE(std::filesystem::is_directory(m_languages));
    EXPECT_EQ(m_boxes.size(), 1u);
    writeFile(m_root.file("blocker"), "");
    setLanguagesFolder(m_root.file("blocker") + "/Languages");
    EXPECT_FALSE(checkLanguageFile("de", true));
    EXPECT_EQ(m_boxes.size(), 1u);
}

// An empty folder gives no table, and ProgramText then answers in English.
TEST_F(LanguageChoiceTest, NoLanguageFilesMeansNoTable) {
    loadLanguageTable();
    EXPECT_EQ(languageTable(), nullptr);
    EXPECT_EQ(ProgramText("UI_OK"), "OK");
}

// Every read must yield one whole value, either the fixture's empty code or one written by the
// other thread, never a mixture of two.
TEST_F(LanguageChoiceTest, CodeCanBeReadWhileAnotherThreadChangesIt) {
    std::thread writer([] {
        for (int i = 0; i < 20000; ++i)
            setCurrentLanguageCode(i % 2 ? "de" : "fra");
    });
    for (int i = 0; i < 20000; ++i) {
        const std::string code = currentLanguageCode();
        EXPECT_TRUE(code == "" || code == "de" || code == "fra") << code;
    }
    writer.join();
}

// Every %name% occurrence is replaced and an unclosed marker is left alone. A replacement that
// holds the marker itself is not replaced again, so the call ends.
TEST(Placeholders, EveryOccurrenceIsReplaced) {
    EXPECT_EQ(replacePlaceholder("%count% of %count%", "count", "3"), "3 of 3");
    EXPECT_EQ(replacePlaceholder("no marker", "count", "3"), "no marker");
    EXPECT_EQ(replacePlaceholder("%count", "count", "3"), "%count");
    EXPECT_EQ(replacePlaceholder("%a%%a%", "a", "%a%"), "%a%%a%");
}

} // namespace
} // namespace postvane
