// The uninstall request: the question, closing running copies, and removing
// only the data files and an empty data folder.
#include "data/uninstall.h"
#include "data_file_helpers.h"
#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace postvane {
namespace {

using testing::MessageBoxRecorder;
using testing::ScratchFolder;
using testing::writeFile;

// Each test starts with six files in a folder inside a scratch company folder; m_events records
// which uninstall steps ran and in what order.
class UninstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(m_folder);
        for (const char* name : {"postvane.ini", "postvane.dat", "postvane.log",
                                 "postvane.dat.rejected", "postvane.dat.rejected.1",
                                 "mailouts.db-doubt-7"})
            writeFile(m_folder + "/" + name, name);
    }
    // The first step stands for closing running copies and the second gives the data folder; both
    // only record their call.
    UninstallSteps steps() {
        return {[this] { m_events.push_back("close"); },
                [this] {
                    m_events.push_back("folder");
                    return m_folder;
                }};
    }

    ScratchFolder m_company;
    std::string m_folder = m_company.file("PostVane");
    std::vector<std::string> m_events;
};

// With the switch off, no question is asked, no step runs and all six files stay.
TEST_F(UninstallTest, WithoutTheSwitchNothingHappens) {
    MessageBoxRecorder boxes(MessageAnswer::Yes);
    EXPECT_FALSE(handleUninstallRequest(false, steps()));
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(testing::folderEntries(m_folder).size(), 6u);
}

// The question is expected to be a Yes/No with No as its default button; after No the copies are
// still closed, but the folder step never runs.
TEST_F(UninstallTest, NoRemovesNothingButStillClosesRunningCopies) {
    MessageBoxRecorder boxes(MessageAnswer::No);
    EXPECT_TRUE(handleUninstallRequest(true, steps()));
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, ProgramText("MSG_UNINSTALL"));
    EXPECT_EQ(boxes.requests[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.requests[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.requests[0].defaultButton, DefaultButton::Second);
    EXPECT_EQ(m_events, std::vector<std::string>{"close"});
    EXPECT_EQ(testing::folderEntries(m_folder).size(), 6u);
}

// A recorder with no preset answer must leave all six files in place, as a No does.
TEST_F(UninstallTest, NobodyToAnswerMeansNo) {
    EXPECT_TRUE(handleUninstallRequest(true, steps()));
    EXPECT_EQ(testing::folderEntries(m_folder).size(), 6u);
}

// After Yes, closing comes before the folder is asked for; the data folder is removed once empty,
// but the company folder above it stays.
TEST_F(UninstallTest, YesClosesCopiesFirstThenRemovesFilesAndTheEmptyFolder) {
    MessageBoxRecorder boxes(MessageAnswer::Yes);
    EXPECT_TRUE(handleUninstallRequest(true, steps()));
    EXPECT_EQ(m_events, (std::vector<std::string>{"close", "folder"}));
    EXPECT_FALSE(std::filesystem::exists(m_folder));
    EXPECT_TRUE(std::filesystem::exists(m_company.path()));
}

TEST_F(UninstallTest, OtherFilesKeepTheFolder) {
    writeFile(m_folder + "/notes.txt", "mine");
    // Only the data files are removed, so an unknown file keeps the folder; a second run with
    // those files gone still reports success.
    EXPECT_TRUE(removeDataFiles(m_folder));
    EXPECT_EQ(testing::folderEntries(m_folder), std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(removeDataFiles(m_folder)); // missing files are no error
}

} // namespace
} // namespace postvane
