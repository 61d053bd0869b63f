// Reading a file in pieces, and the errors a reader reports.
#include "platform/file_reader.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace postvane::fs {
namespace {

// The content runs from "0\n" to "4999\n": 20 + 270 + 3600 + 20000 = 23890 bytes, so the 1000-byte
// buffer takes 23 full reads, one of 890, then one of zero.
TEST(FileReader, ReadsAFileInPiecesToItsEnd) {
    test_support::ScratchFolder folder;
    std::string content;
    for (int index = 0; index < 5000; ++index)
        content += std::to_string(index) + "\n";
    // open returns a variant holding either a reader or an Error with an errno value.
    auto opened = FileReader::open(folder.write("numbers.txt", content));
    ASSERT_TRUE(std::holds_alternative<FileReader>(opened));
    FileReader reader = std::move(std::get<FileReader>(opened));
    EXPECT_EQ(reader.size(), std::int64_t(content.size()));
    std::string read;
    std::vector<char> buffer(1000);
    for (;;) {
        const auto got = reader.read(buffer);
        ASSERT_TRUE(std::holds_alternative<FileReader::Count>(got));
        const std::size_t bytes = std::get<FileReader::Count>(got).bytes;
        // A read of zero bytes marks the end of the file and is the loop's only exit.
        if (bytes == 0)
            break;
        read.append(buffer.data(), bytes);
    }
    EXPECT_EQ(read, content);
}

TEST(FileReader, OpenFailuresGiveTheErrorNumber) {
    test_support::ScratchFolder folder;
    struct Case {
        std::string path;
        int number;
    };
    const std::vector<Case> cases = {
        {folder.file("missing.txt"), ENOENT},
        {folder.path(), EISDIR},
        {"", ENOENT},
    };
    // An empty path fails as a missing file, while a folder fails with EISDIR.
    for (const Case& c : cases) {
        const auto opened = FileReader::open(c.path);
        ASSERT_TRUE(std::holds_alternative<FileReader::Error>(opened)) << c.path;
        EXPECT_EQ(std::get<FileReader::Error>(opened).number, c.number) << c.path;
    }
}

TEST(FileReader, ReadFailureGivesTheErrorNumber) {
    // Offset 0 of this file is address 0 of this process, so the open succeeds but the read fails
    // with EIO, reaching the read error path.
    auto opened = FileReader::open("/proc/self/mem"); // address 0 is never mapped
    ASSERT_TRUE(std::holds_alternative<FileReader>(opened));
    std::vector<char> buffer(16);
    const auto got = std::get<FileReader>(opened).read(buffer);
    ASSERT_TRUE(std::holds_alternative<FileReader::Error>(got));
    EXPECT_EQ(std::get<FileReader::Error>(got).number, EIO);
}

TEST(FileReader, ErrorTexts) {
    EXPECT_EQ(fileErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(fileErrorText(EACCES), "Permission denied");
    EXPECT_EQ(fileErrorText(ENOSPC), "No space left on device");
}

// An import of a pipe or device is refused when it is opened: a pipe never
// blocks the open (the window waited for a writer), a device never reads on.
TEST(FileReader, OpensOnlyRegularFilesAndNeverWaitsForAPipe) {
    test_support::ScratchFolder folder;
    const std::string pipe = folder.file("pipe");
    // Opening this pipe for reading would normally wait for a writer; the expected error shows the
    // reader refuses it without waiting.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {{pipe, kNotRegularFile}, {"/dev/zero", kNotRegularFile},
                 {folder.path(), EISDIR}, {folder.file("missing"), ENOENT}};
    // A folder keeps EISDIR and a missing file ENOENT, so kNotRegularFile covers only pipes and
    // devices.
    for (const auto& c : cases) {
        auto opened = FileReader::open(c.path);
        ASSERT_TRUE(std::holds_alternative<FileReader::Error>(opened)) << c.path;
        EXPECT_EQ(std::get<FileReader::Error>(opened).number, c.error) << c.path;
    }
    EXPECT_EQ(fileErrorText(kNotRegularFile), "Not a regular file (a pipe or device)");
}

} // namespace
} // namespace postvane::fs
