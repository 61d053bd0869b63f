// The folder of the last chosen file of each kind, and nothing written without a
// data folder.
#include "data/recent_folders.h"

#include "data/settings.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace postvane {
namespace {

using testing::ScratchFolder;

// Each test gets a scratch data folder. TearDown clears the data folder so that later tests start
// without one.
class RecentFolders : public ::testing::Test {
protected:
    void TearDown() override { setDataFolder(""); }
    ScratchFolder m_data;
};

// The remembered folder is the path up to and including its last '/'. A dot in a folder name does
// not end the folder, and a file in the root gives "/". A path without any '/' is refused and
// leaves the earlier folder in place.
TEST_F(RecentFolders, EachKindKeepsTheFolderOfItsLastFile) {
    setDataFolder(m_data.path());
    EXPECT_EQ(lastFolder(FileKind::Backup), "");
    const struct {
        FileKind kind;
        const char* path;
        const char* folder;
    } cases[] = {
        {FileKind::Backup, "/home/ann/backups/all.pvb", "/home/ann/backups/"},
        {FileKind::Addresses, "/home/ann/lists.v2/members.csv", "/home/ann/lists.v2/"},
        {FileKind::MessageBody, "/letter.txt", "/"},
        {FileKind::Attachment, "/srv/files/price list.pdf", "/srv/files/"},
    };
    for (const auto& each : cases)
        EXPECT_TRUE(rememberFolder(each.kind, each.path)) << each.path;
    for (const auto& each : cases)
        EXPECT_EQ(lastFolder(each.kind), each.folder) << each.path;
    EXPECT_FALSE(rememberFolder(FileKind::Backup, "no-folder.pvb"));
    EXPECT_EQ(lastFolder(FileKind::Backup), "/home/ann/backups/");
}

// The working directory is moved into the scratch folder, so any write made relative to it would
// leave a file there. The folder is checked to be empty, and then the working directory is
// restored.
TEST_F(RecentFolders, WithoutADataFolderNothingIsWrittenAnywhere) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_data.path());
    setDataFolder("");
    EXPECT_FALSE(rememberFolder(FileKind::Backup, "/home/ann/backups/all.pvb"));
    EXPECT_EQ(lastFolder(FileKind::Backup), "");
    EXPECT_TRUE(std::filesystem::is_empty(m_data.path()));
    std::filesystem::current_path(before);
}

} // namespace
} // namespace postvane
