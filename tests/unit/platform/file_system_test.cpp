// The file helpers: atomic writes that leave the old file on failure, the
// private mode of data files, whole-file reads and the program folder.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace postvane::fs {
namespace {

// Each test gets a fresh folder from mkdtemp, removed in TearDown; names() lists what is left so a
// test can check that no temporary file remains.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so pattern becomes the folder's path.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/fsXXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path(const std::string& name) const { return joinPath(m_folder, name); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        return found;
    }

    std::string m_folder;
};

// Keeps the permission and special bits; a failed stat gives 0, so a missing file never matches
// 0600.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

// The file starts at 0644; the atomic write must end at 0600 and keep the NUL and 0xff bytes.
TEST_F(FileSystemTest, AtomicWriteReplacesTheFileWithModePrivate) {
    const std::string file = path("postvane.dat");
    ASSERT_TRUE(appendToFile(file, "old contents"));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const std::string bytes("PVDAT\0\x01\xff", 8);
    ASSERT_TRUE(writeFileAtomically(file, bytes));
    EXPECT_EQ(readWholeFile(file), bytes);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(names(), std::vector<std::string>{"postvane.dat"}); // no temporary left
}

TEST_F(FileSystemTest, AtomicWriteCreatesAMissingFile) {
    const std::string file = path("new.ini");
    ASSERT_TRUE(writeFileAtomically(file, "[Settings]\r\n"));
    EXPECT_EQ(readWholeFile(file), "[Settings]\r\n");
    EXPECT_EQ(modeOf(file), 0600u);
}

// The write fails and leaves no file or temporary in the fixture folder.
TEST_F(FileSystemTest, AtomicWriteIntoAMissingFolderFails) {
    EXPECT_FALSE(writeFileAtomically(path("missing/postvane.dat"), "x"));
    EXPECT_TRUE(names().empty());
}

// Running as root ignores permissions, so the failures are made another way.
TEST_F(FileSystemTest, FailedRenameLeavesTheTargetAndNoTemporary) {
    // The target is a folder that holds a subfolder, so renaming a file onto it fails; the folder
    // must survive and the temporary must be gone.
    const std::string target = path("postvane.dat");
    ASSERT_TRUE(makeFolders(joinPath(target, "inside")));
    EXPECT_FALSE(writeFileAtomically(target, "new"));
    EXPECT_TRUE(isFolder(joinPath(target, "inside")));
    EXPECT_EQ(names(), std::vector<std::string>{"postvane.dat"});
}

TEST_F(FileSystemTest, DiskFullDuringWriteLeavesTheOldFile) {
    const std::string file = path("postvane.dat");
    ASSERT_TRUE(writeFileAtomically(file, "the old accounts"));
    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Past the size limit the kernel sends SIGXFSZ, which would end the process; ignored, the
    // write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // 4096 bytes is far below the 100000 the write needs.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeFileAtomically(file, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The old contents stay because the failed write never replaced them.
    EXPECT_EQ(readWholeFile(file), "the old accounts");
    EXPECT_EQ(names(), std::vector<std::string>{"postvane.dat"});
}

TEST_F(FileSystemTest, ReadWholeFileGivesEveryByteOrNothing) {
    // Filled with i % 251, so the bytes run 0 to 250 and repeat, including NUL.
    std::string bytes(200000, '\0'); // more than one read buffer, with NUL bytes
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    ASSERT_TRUE(writeFileAtomically(path("big"), bytes));
    EXPECT_EQ(readWholeFile(path("big")), bytes);
    EXPECT_EQ(readWholeFile(path("big"), 70000), bytes.substr(0, 70000));
    // /dev/zero never ends, so the limit alone bounds the read.
    EXPECT_EQ(readWholeFile("/dev/zero", 100000), std::string(100000, '\0'));
    ASSERT_TRUE(writeFileAtomically(path("empty"), ""));
    EXPECT_EQ(readWholeFile(path("empty")), std::string());
    // A missing file or a folder gives nullopt, while an empty file gives an empty string.
    EXPECT_EQ(readWholeFile(path("missing")), std::nullopt);
    EXPECT_EQ(readWholeFile(m_folder), std::nullopt);
}

TEST_F(FileSystemTest, AppendCreatesThenAppends) {
    const std::string file = path("log.txt");
    ASSERT_TRUE(appendToFile(file, "one\r\n"));
    ASSERT_TRUE(appendToFile(file, "two\r\n"));
    EXPECT_EQ(readWholeFile(file), "one\r\ntwo\r\n");
    EXPECT_FALSE(appendToFile(path("missing/log.txt"), "x"));
    // Appending to a folder fails just as appending in a missing folder does.
    EXPECT_FALSE(appendToFile(m_folder, "x"));
}

TEST_F(FileSystemTest, ExistsFolderAndSize) {
    ASSERT_TRUE(writeFileAtomically(path("five"), "12345"));
    struct Case {
        std::string path;
        bool exists;
        bool folder;
        std::int64_t size;
    };
    const std::vector<Case> cases = {
        {path("five"), true, false, 5},
        {m_folder, true, true, -1},
        {path("missing"), false, false, -1},
        {"", false, false, -1},
    };
    // fileSize gives -1 for a folder, a missing path and the empty path.
    for (const Case& c : cases) {
        EXPECT_EQ(fileExists(c.path), c.exists) << c.path;
        EXPECT_EQ(isFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(fileSize(c.path), c.size) << c.path;
    }
}

// makeFolders succeeds when the folders exist; removeFolder and removeFile succeed when already
// gone; only a non-empty folder makes removeFolder fail.
TEST_F(FileSystemTest, MakeAndRemoveFolders) {
    const std::string deep = path("a/b/c");
    EXPECT_TRUE(makeFolders(deep));
    EXPECT_TRUE(isFolder(deep));
    EXPECT_TRUE(makeFolders(deep)); // already there
    EXPECT_TRUE(removeFolder(deep));
    EXPECT_FALSE(fileExists(deep));
    EXPECT_TRUE(removeFolder(deep));       // gone already
    EXPECT_FALSE(removeFolder(path("a"))); // not empty
    ASSERT_TRUE(appendToFile(path("f"), "x"));
    EXPECT_TRUE(removeFile(path("f")));
    EXPECT_TRUE(removeFile(path("f")));
}

TEST(FilePaths, FullPathIsAbsoluteAndNormal) {
    const std::string here = std::filesystem::current_path().string();
    // A relative path is joined to the current folder, and "." and ".." are resolved.
    EXPECT_EQ(fullPath("a/../b/./c.log"), joinPath(here, "b/c.log"));
    EXPECT_EQ(fullPath("/var/log/../tmp/x"), "/var/tmp/x");
    EXPECT_EQ(fullPath(""), "");
    EXPECT_EQ(joinPath("/data", "postvane.ini"), "/data/postvane.ini");
    EXPECT_EQ(joinPath("/data/", "postvane.ini"), "/data/postvane.ini");
}

TEST(FilePaths, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder, std::filesystem::canonical("/proc/self/exe").parent_path().string());
    // unit_platform is the test program itself, so it must sit in that folder.
    EXPECT_TRUE(fileExists(joinPath(folder, "unit_platform")));
}

} // namespace
} // namespace postvane::fs
