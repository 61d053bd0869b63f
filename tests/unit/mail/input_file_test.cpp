// The rule for the files a mailout reads: regular files of bounded size only,
// never a pipe or a device, and the same-file test through links.
#include "platform/input_file.h"

#include "mail/mime_attachment.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace postvane {
namespace {

// For each test, builds a ten-byte regular file, a named pipe and a symbolic link to the regular
// file inside a scratch folder.
class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(m_folder.file("plain.txt"), "ten bytes!");
        // mkfifo makes a FIFO, which stat reports as not a regular file, so it must come out as
        // NotRegular.
        ASSERT_EQ(::mkfifo(m_folder.file("pipe").c_str(), 0600), 0);
        ASSERT_EQ(::symlink(m_folder.file("plain.txt").c_str(), m_folder.file("link").c_str()),
                  0);
    }
    // A sparse file of `size` bytes: large on paper, nothing on the disk.
    std::string sparseFile(const std::string& name, std::uint64_t size) {
        const std::string path = m_folder.file(name);
        // Opening with O_CREAT and then ftruncate sets the length that stat reports to `size`
        // without writing any data.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_GE(descriptor, 0);
        EXPECT_EQ(::ftruncate(descriptor, off_t(size)), 0);
        ::close(descriptor);
        return path;
    }
    test::ScratchFolder m_folder;
};

TEST_F(InputFileTest, OnlyRegularFilesUpToTheLimitMayBeRead) {
    struct Case {
        std::string path;
        InputFileProblem problem;
    };
    // The link resolves to plain.txt and is accepted, and an empty path counts as Missing. The
    // folder, the FIFO and both devices are NotRegular. The limit is inclusive: exactly
    // kInputFileLimit passes, and one byte more is TooLarge.
    const std::vector<Case> cases = {
        {m_folder.file("plain.txt"), InputFileProblem::None},
        {m_folder.file("link"), InputFileProblem::None},
        {m_folder.file("missing.txt"), InputFileProblem::Missing},
        {"", InputFileProblem::Missing},
        {m_folder.path(), InputFileProblem::NotRegular},
        {m_folder.file("pipe"), InputFileProblem::NotRegular},
        {"/dev/zero", InputFileProblem::NotRegular},
        {"/dev/null", InputFileProblem::NotRegular},
        {sparseFile("at-limit", kInputFileLimit), InputFileProblem::None},
        {sparseFile("above-limit", kInputFileLimit + 1), InputFileProblem::TooLarge},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkInputFile(c.path), c.problem) << c.path;
        // For each refused path, readInputFile must report the same problem as checkInputFile and
        // return no bytes at all.
        if (c.problem != InputFileProblem::None) {
            const InputFile read = readInputFile(c.path);
            EXPECT_EQ(read.problem, c.problem) << c.path;
            EXPECT_TRUE(read.bytes.empty()) << c.path;
        }
    }
}

TEST_F(InputFileTest, ReadingStopsAtTheLimitAndGivesNothing) {
    const std::string path = m_folder.file("plain.txt");
    // The second argument is a byte limit. The ten-byte file fits a limit of 10 exactly, while a
    // limit of 9 gives TooLarge and returns nothing rather than the first nine bytes.
    EXPECT_EQ(readInputFile(path, 10).bytes, "ten bytes!");
    EXPECT_EQ(readInputFile(path, 10).problem, InputFileProblem::None);
    const InputFile cut = readInputFile(path, 9);
    EXPECT_EQ(cut.problem, InputFileProblem::TooLarge);
    EXPECT_TRUE(cut.bytes.empty());
    // Without a limit argument the link is still followed, and the target's ten bytes come back.
    EXPECT_EQ(readInputFile(m_folder.file("link")).bytes, "ten bytes!");
}

TEST_F(InputFileTest, ProblemTextsNameTheFileAndTheLimit) {
    EXPECT_EQ(inputFileProblemText("x", InputFileProblem::None), "");
    EXPECT_NE(inputFileProblemText("/tmp/p", InputFileProblem::NotRegular).find("/tmp/p"),
              std::string::npos);
    // The TooLarge text is expected to state the limit as "64 MB", which ties this message to the
    // size of kInputFileLimit.
    EXPECT_NE(inputFileProblemText("/tmp/big", InputFileProblem::TooLarge).find("64 MB"),
              std::string::npos);
}

TEST_F(InputFileTest, SameFileSeesThroughLinks) {
    const std::string plain = m_folder.file("plain.txt");
    // The hard link shares the inode of plain.txt. other.txt has identical content but is a
    // separate file, so content alone never makes two paths the same.
    ASSERT_EQ(::link(plain.c_str(), m_folder.file("hard").c_str()), 0);
    test::writeFile(m_folder.file("other.txt"), "ten bytes!");
    struct Case {
        std::string second;
        bool same;
    };
    const std::vector<Case> cases = {
        {plain, true},
        {m_folder.file("link"), true},
        {m_folder.file("hard"), true},
        {m_folder.path() + "/./plain.txt", true},
        {m_folder.file("other.txt"), false},
        {m_folder.file("missing.txt"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSameFile(plain, c.second), c.same) << c.second;
    // A path that does not exist is not the same as itself: with no file to compare, isSameFile
    // answers false.
    EXPECT_FALSE(isSameFile(m_folder.file("missing.txt"), m_folder.file("missing.txt")));
}

// Attachments of a mailout started from the window go through the same rule.
TEST_F(InputFileTest, AttachmentsThatAreNotRegularFilesAreNotEncoded) {
    // A regular file, or a link to one, gives non-empty output. A FIFO or a device fails the input
    // rule and gives an empty string.
    EXPECT_NE(encodeAttachment(m_folder.file("plain.txt")), "");
    EXPECT_NE(encodeAttachment(m_folder.file("link")), "");
    for (const std::string& path : {m_folder.file("pipe"), std::string("/dev/zero")})
        EXPECT_EQ(encodeAttachment(path), "") << path;
}

} // namespace
} // namespace postvane
