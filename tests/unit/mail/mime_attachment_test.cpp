#include "mail/mime_attachment.h"

#include "mail/base64.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace postvane {
namespace {

namespace fsys = std::filesystem;

struct BoundaryCase {
    std::size_t bodyLength;
    std::size_t attachmentsLength;
    std::string boundary;
};

TEST(MakeBoundary, JoinsBothLengthsInHex) {
    const std::vector<BoundaryCase> cases = {
        {10, 20, "----=_NextPart_0000000A_00000014"},
        {0, 1, "----=_NextPart_00000000_00000001"},
        {0x1F4A, 255, "----=_NextPart_00001F4A_000000FF"},
    };
    for (const BoundaryCase& test : cases) {
        MailMessage message;
        message.Body.assign(test.bodyLength, 'b');
        message.Attachments.assign(test.attachmentsLength, 'a');
        EXPECT_EQ(makeBoundary(message), test.boundary);
    }
}

TEST(AttachmentFileName, IsTheTextAfterTheLastSeparator) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/ann/report.pdf", "report.pdf"},
        {"C:\\Docs\\price list.xls", "price list.xls"},
        {"mixed\\dir/name.txt", "name.txt"},
        {"plain.txt", "plain.txt"},
        {"/folder/", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(attachmentFileName(path), name) << path;
}

std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

class AttachmentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fsys::temp_directory_path() /
                   ("postvane_mime_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fsys::create_directories(m_folder);
    }
    void TearDown() override { fsys::remove_all(m_folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fsys::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fsys::path m_folder;
};

std::string bytesOf(std::size_t length) {
    std::string bytes;
    for (std::size_t index = 0; index < length; ++index)
        bytes.push_back(char(index * 37 + 11)); // every byte value shows up, NUL included
    return bytes;
}

TEST_F(AttachmentFiles, PartHasItsHeaderThenBase64LinesOf64) {
    const std::string content = bytesOf(49);
    const std::string part = encodeAttachment(write("data.bin", content));
    EXPECT_EQ(splitCrLf(part), (std::vector<std::string>{
                                   "Content-Type: application/octet-stream;",
                                   "        name=\"data.bin\"",
                                   "Content-transfer-encoding: base64",
                                   "Content-Disposition: attachment;",
                                   "        filename=\"data.bin\"",
                                   "Content-Id: data.bin",
                                   "",
                                   Base64Encode(content.substr(0, 48), 0),
                                   Base64Encode(content.substr(48), 0),
                               }));
    EXPECT_EQ(Base64Encode(content.substr(0, 48), 0).size(), 64u);
    EXPECT_EQ(Base64Encode(content.substr(48), 0).substr(2), "==");

    const std::vector<std::string> exact = splitCrLf(encodeAttachment(write("e.bin", bytesOf(48))));
    EXPECT_EQ(exact.size(), 8u);
    EXPECT_EQ(exact.back().size(), 64u);
}

TEST_F(AttachmentFiles, UnreadableOrEmptyFilesGiveNoPart) {
    EXPECT_EQ(encodeAttachment(write("empty.txt", "")), "");
    EXPECT_EQ(encodeAttachment((m_folder / "missing.txt").string()), "");
    EXPECT_EQ(encodeAttachment(m_folder.string()), "");
}

TEST(AttachmentPart, FileNamesCannotBreakTheHeader) {
    const std::vector<std::string> lines =
        splitCrLf(attachmentPart("evil\r\nBcc: x\"y.txt", "abc"));
    EXPECT_EQ(lines[1], "        name=\"evil Bcc: x\\\"y.txt\"");
    EXPECT_EQ(lines[4], "        filename=\"evil Bcc: x\\\"y.txt\"");
    EXPECT_EQ(lines[5], "Content-Id: evil Bcc: x\"y.txt");
    EXPECT_EQ(lines.size(), 8u);
}

TEST(AttachmentBlock, EveryPartFollowsTwoEmptyLinesAndItsBoundary) {
    std::string block;
    addPartToBlock(block, "B", "part one");
    addPartToBlock(block, "B", "part\r\ntwo");
    closeBlock(block, "B");
    EXPECT_EQ(block, "\r\n\r\n--B\r\npart one\r\n\r\n--B\r\npart\r\ntwo\r\n\r\n--B--");
}

} // namespace
} // namespace postvane
