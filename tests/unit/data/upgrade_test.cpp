// Moving the data files of an older version from beside the program into the
// data folder.
#include "data/settings.h"
#include "data/upgrade.h"
#include "data_file_helpers.h"
#include "lang/program_text.h"
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace postvane {
namespace {

using testing::MessageBoxRecorder;
using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;

// The program folder holds the files of an older version and the data folder is where they belong;
// each test gets new copies of both.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(m_program);
        std::filesystem::create_directory(m_data);
    }
    std::string oldFile(const char* name) const { return m_program + "/" + name; }
    std::string newFile(const char* name) const { return m_data + "/" + name; }

    ScratchFolder m_root;
    std::string m_program = m_root.file("program");
    std::string m_data = m_root.file("data");
};

// Nothing moves when the data folder is the program folder, even spelled with a trailing "/.", or
// when no old files exist; no message is shown and the new file is left as it was.
TEST_F(UpgradeTest, NothingHappensWithoutOldFilesOrInTheProgramFolder) {
    writeFile(oldFile("postvane.dat"), "old accounts");
    MessageBoxRecorder boxes;
    EXPECT_EQ(upgradeDataFiles(m_program, m_program), UpgradeOutcome::NothingToDo);
    EXPECT_EQ(upgradeDataFiles(m_program + "/.", m_program), UpgradeOutcome::NothingToDo);
    std::filesystem::remove(oldFile("postvane.dat"));
    writeFile(newFile("postvane.dat"), "new accounts");
    EXPECT_EQ(upgradeDataFiles(m_data, m_program), UpgradeOutcome::NothingToDo);
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_EQ(readFile(newFile("postvane.dat")), "new accounts");
}

TEST_F(UpgradeTest, PathSwitchAppKeepsTheFilesBesideTheProgram) {
    // With "/path:APP" the data folder resolves to the program folder, so there is nothing to move
    // and no message.
    setCommandLine(" /path:APP");
    MessageBoxRecorder boxes;
    const std::string folder = resolveDataFolder(kCompanyFolderName, kProductFolderName);
    EXPECT_EQ(upgradeDataFiles(folder, fs::programFolder()), UpgradeOutcome::NothingToDo);
    EXPECT_TRUE(boxes.requests.empty());
    setCommandLine("");
}

// An old accounts file alone is moved with an OK-only notice, and no settings file is made where
// none existed.
TEST_F(UpgradeTest, OnlyAnOldAccountsFileIsMovedWithANotice) {
    writeFile(oldFile("postvane.dat"), "old accounts");
    MessageBoxRecorder boxes;
    EXPECT_EQ(upgradeDataFiles(m_data, m_program), UpgradeOutcome::Moved);
    EXPECT_EQ(readFile(newFile("postvane.dat")), "old accounts");
    EXPECT_FALSE(std::filesystem::exists(oldFile("postvane.dat")));
    EXPECT_FALSE(std::filesystem::exists(newFile("postvane.ini")));
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, ProgramText("MSG_UPGRADE2"));
    EXPECT_EQ(boxes.requests[0].buttons, MessageButtons::Ok);
}

// When new files already exist, an OK/Cancel question is asked: Cancel keeps both sets, and OK
// replaces the new files and removes the old ones.
TEST_F(UpgradeTest, ExistingNewFilesAreReplacedOnlyAfterOk) {
    struct Case {
        MessageAnswer answer;
        UpgradeOutcome outcome;
        const char* newSettings;
        const char* newAccounts;
    };
    const std::vector<Case> cases = {
        {MessageAnswer::Cancel, UpgradeOutcome::Cancelled, "new ini", "new dat"},
        {MessageAnswer::Ok, UpgradeOutcome::Moved, "old ini", "old dat"},
    };
    for (const Case& c : cases) {
        // All four files are written again in each round, so the OK case does not start from what
        // the Cancel case left.
        writeFile(oldFile("postvane.ini"), "old ini");
        writeFile(oldFile("postvane.dat"), "old dat");
        writeFile(newFile("postvane.ini"), "new ini");
        writeFile(newFile("postvane.dat"), "new dat");
        MessageBoxRecorder boxes(c.answer);
        EXPECT_EQ(upgradeDataFiles(m_data, m_program), c.outcome);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text, ProgramText("MSG_UPGRADE1"));
        EXPECT_EQ(boxes.requests[0].buttons, MessageButtons::OkCancel);
        EXPECT_EQ(readFile(newFile("postvane.ini")), c.newSettings);
        EXPECT_EQ(readFile(newFile("postvane.dat")), c.newAccounts);
        const bool moved = c.outcome == UpgradeOutcome::Moved;
        EXPECT_EQ(std::filesystem::exists(oldFile("postvane.ini")), !moved);
        EXPECT_EQ(std::filesystem::exists(oldFile("postvane.dat")), !moved);
    }
}

TEST_F(UpgradeTest, AFileErrorStopsTheMoveAndIsReported) {
    writeFile(oldFile("postvane.ini"), "old ini");
    writeFile(oldFile("postvane.dat"), "old dat");
    // A folder where the new accounts file should go cannot be replaced by a file, so the second
    // step of the move fails.
    std::filesystem::create_directory(newFile("postvane.dat")); // cannot be replaced
    MessageBoxRecorder boxes(MessageAnswer::Ok);
    EXPECT_EQ(upgradeDataFiles(m_data, m_program), UpgradeOutcome::Failed);
    // The first message is the replace question, answered OK; the second reports the failure.
    ASSERT_EQ(boxes.requests.size(), 2u);
    EXPECT_EQ(boxes.requests[1].text, ProgramText("ERR_UPGRADE"));
    // The settings file went first; the accounts file stays for the next start.
    EXPECT_EQ(readFile(newFile("postvane.ini")), "old ini");
    EXPECT_EQ(readFile(oldFile("postvane.dat")), "old dat");
}

TEST_F(UpgradeTest, AnUnknownDataFolderIsReported) {
    MessageBoxRecorder boxes;
    // An empty data folder counts as a failure and is reported, rather than being treated as
    // nothing to do.
    EXPECT_EQ(upgradeDataFiles("", m_program), UpgradeOutcome::Failed);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, ProgramText("ERR_UPGRADE"));
}

} // namespace
} // namespace postvane
