/*
 * Tests the attachment side of the MIME code: random multipart boundaries, the file name taken
 * from a path, whole parts built from a file or from bytes, and the content type chosen from bytes
 * and name. Parts are checked line by line after splitting at CRLF. A fixture makes a temporary
 * folder for each test, so file-based cases read real files and remove them afterwards.
 */
#include "mail/mime_attachment.h"

#include "mail/base64.h"
#include "mail/mime_type.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace postvane {
namespace {

namespace fsys = std::filesystem;

// All twenty boundaries must share the prefix and a length of 37. Any repeated boundary would
// leave the set with fewer than 20 entries.
TEST(MakeBoundary, IsRandomAndCannotOccurInEncodedText) {
    std::set<std::string> seen;
    for (int round = 0; round < 20; ++round) {
        const std::string boundary = makeBoundary();
        EXPECT_EQ(boundary.rfind("=_pv_", 0), 0u) << boundary;
        EXPECT_EQ(boundary.size(), 37u);
        seen.insert(boundary);
    }
    EXPECT_EQ(seen.size(), 20u);
}

// Slash and backslash both count as separators, whichever comes last. A path that ends in a
// separator gives an empty name.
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

// Splits at CRLF only. The text after the last CRLF is always pushed, so text ending in CRLF
// yields a trailing empty entry and text without CRLF yields one entry.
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
        // The folder name holds the process id and the test's name, so parallel runs and separate
        // tests never share files.
        m_folder = fsys::temp_directory_path() /
                   ("postvane_mime_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fsys::create_directories(m_folder);
    }
    void TearDown() override { fsys::remove_all(m_folder); }

    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the returned path is used.
    std::string write(const std::string& name, const std::string& bytes) {
        const fsys::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fsys::path m_folder;
};

// Because 37 and 256 share no factor, index * 37 + 11 takes a different byte value for each of 256
// indices in a row.
std::string bytesOf(std::size_t length) {
    std::string bytes;
    for (std::size_t index = 0; index < length; ++index)
        bytes.push_back(char(index * 37 + 11)); // every byte value shows up, NUL included
    return bytes;
}

// 48 bytes make exactly one 64-character base64 line, so 49 bytes give one full line and a short
// line for the last byte. No empty last entry is expected, so the part does not end in CRLF.
TEST_F(AttachmentFiles, PartHasItsHeaderThenBase64LinesOf64) {
    const std::string content = bytesOf(49);
    const std::string part = encodeAttachment(write("data.bin", content));
    EXPECT_EQ(splitCrLf(part), (std::vector<std::string>{
                                   "Content-Type: application/octet-stream; name=\"data.bin\"",
                                   "Content-Disposition: attachment; filename=\"data.bin\"",
                                   "Content-Transfer-Encoding: base64",
                                   "",
                                   Base64Encode(content.substr(0, 48), 0),
                                   Base64Encode(content.substr(48), 0),
                               }));
    EXPECT_EQ(part.find("Content-I"), std::string::npos) << "no Content-ID";
}

// An empty file, a missing path and a directory all yield an empty string instead of a part.
TEST_F(AttachmentFiles, UnreadableOrEmptyFilesGiveNoPart) {
    EXPECT_EQ(encodeAttachment(write("empty.txt", "")), "");
    EXPECT_EQ(encodeAttachment((m_folder / "missing.txt").string()), "");
    EXPECT_EQ(encodeAttachment(m_folder.string()), "");
}

// A non-ASCII name goes out percent-encoded as name*= and filename*=. When the Disposition field
// would get too long, its parameter moves to a continuation line that begins with a blank.
TEST(AttachmentPart, NonAsciiAndHostileNamesStayInsideTheirParameters) {
    const std::vector<std::string> lines =
        splitCrLf(attachmentPart("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt", "abc"));
    EXPECT_EQ(lines[0],
              "Content-Type: text/plain; name*=utf-8''Gr%C3%BC%C3%9Fe%20%F0%9F%98%80.txt");
    EXPECT_EQ(lines[1],
              "Content-Disposition: attachment;");
    EXPECT_EQ(lines[2], " filename*=utf-8''Gr%C3%BC%C3%9Fe%20%F0%9F%98%80.txt");
    // CR LF in the name becomes one blank and the quote is backslash-escaped, so the name stays
    // inside its quoted parameter and cannot start a header line of its own.
    const std::vector<std::string> evil = splitCrLf(attachmentPart("evil\r\nBcc: x\"y.bin", "\x01\x02\xff"));
    EXPECT_EQ(evil[0], "Content-Type: application/octet-stream; name=\"evil Bcc: x\\\"y.bin\"");
    for (const std::string& line : evil)
        EXPECT_LE(line.size(), 78u) << line;
}

TEST(AttachmentContentType, BytesDecideAndTheExtensionRefines) {
    // The length is passed explicitly because the literal holds NUL bytes; without it the string
    // would end at the first NUL.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\10\6\0\0\0\x1f\x15\xc4\x89", 33);
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"picture.dat", png, "image/png"},
        {"picture.txt", png, "image/png"},
        {"list.csv", "a,b\r\n1,2\r\n", "text/csv"},
        {"notes", "just some words\r\n", "text/plain"},
        {"%PDF.bin", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "application/pdf"},
        {"blob", std::string("\x01\x02\x03\xff\xfe", 5), "application/octet-stream"},
    };
    for (const auto& [name, bytes, type] : cases)
        EXPECT_EQ(attachmentContentType(name, bytes), type) << name;
}

} // namespace
} // namespace postvane
