// Writing the addresses to a file: the format, the atomic replacement of an old
// file, the failures that leave it as it was, and a round trip through import.
#include "data/address_export.h"
#include "data/address_import.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace postvane {
namespace {

using testing::folderEntries;
using testing::readFile;
using testing::ScratchFolder;

TEST(AddressExport, HeaderThenOneAddressPerLineInStoredOrder) {
    struct Case {
        std::string list;
        std::string file;
        std::size_t count;
    };
    // Lines end in CR LF after the header; the empty item between the two commas is written as
    // nothing and not counted.
    const std::vector<Case> cases = {
        {"b@y.org,a@x.org", "E-mail Address\r\nb@y.org\r\na@x.org\r\n", 2},
        {"", "E-mail Address\r\n", 0},
        {"a@x.org,,b@y.org", "E-mail Address\r\na@x.org\r\nb@y.org\r\n", 2},
    };
    for (const Case& c : cases) {
        // Set to a value no case expects, so the check shows exportText writes the count even when
        // it is 0.
        std::size_t count = 99;
        EXPECT_EQ(exportText(c.list, "E-mail Address", nullptr, count), c.file);
        EXPECT_EQ(count, c.count);
    }
}

TEST(AddressExport, ReplacesAnOldFileWhole) {
    ScratchFolder folder;
    // The old content is longer than the new, so a tail would remain if the file were overwritten
    // in place; the listing shows no temporary file stays beside it.
    const std::string path = folder.write("list.txt", "old content that is longer than the new");
    const TransferResult result = exportAddressFile(path, "a@x.org", "Header", nullptr);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.count, 1u);
    EXPECT_EQ(readFile(path), "Header\r\na@x.org\r\n");
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"list.txt"}));
}

TEST(AddressExport, FailuresReportTheSystemErrorAndLeaveNothingBehind) {
    ScratchFolder folder;
    const std::string plainFile = folder.write("plain.txt", "x");
    struct Case {
        const char* name;
        std::string path;
        int errorNumber;
    };
    const std::vector<Case> cases = {
        {"missing folder", folder.file("missing/list.txt"), ENOENT},
        {"a file where a folder should be", plainFile + "/list.txt", ENOTDIR},
        {"a folder where the file should be", folder.path(), EISDIR},
        {"no name", "", ENOENT},
    };
    for (const Case& c : cases) {
        const TransferResult result = exportAddressFile(c.path, "a@x.org", "Header", nullptr);
        EXPECT_EQ(result.failure, TransferFailure::FileError) << c.name;
        EXPECT_EQ(result.errorNumber, c.errorNumber) << c.name;
        EXPECT_EQ(result.count, 0u) << c.name;
    }
    // After all four failures only the file made above exists, so no failed export leaves a
    // partial or temporary file.
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"plain.txt"}));
}

// A full disk, as a file-size limit in a child process: the write fails with
// EFBIG, the old file keeps its content and no temporary file is left.
TEST(AddressExport, FullDiskKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder.write("list.txt", "Header\r\nold@x.org\r\n");
    std::string list;
    // About a thousand addresses, far more than the 4096-byte limit set in the child.
    for (int index = 0; index < 1000; ++index)
        list += (index == 0 ? "" : ",") + std::string("member") + std::to_string(index) + "@x.org";
    // The file-size limit and the ignored signal apply only to the forked child, so the test
    // process itself keeps writing normally.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit status, 0 only for a FileError with EFBIG; _exit
        // skips the exit handlers and stream flushing copied from the parent.
        const TransferResult result = exportAddressFile(path, list, "Header", nullptr);
        ::_exit(result.failure == TransferFailure::FileError && result.errorNumber == EFBIG ? 0
                                                                                          : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has not exited, so this also catches a signal that was not
    // ignored.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(path), "Header\r\nold@x.org\r\n");
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"list.txt"}));
}

TEST(AddressExport, UnwritableFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    ScratchFolder folder;
    const std::string path = folder.write("list.txt", "old");
    // Read and search but no write on the folder: the export must fail with EACCES although the
    // file itself stays writable, and the old content must remain.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    const TransferResult result = exportAddressFile(path, "a@x.org", "Header", nullptr);
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(result.failure, TransferFailure::FileError);
    EXPECT_EQ(result.errorNumber, EACCES);
    EXPECT_EQ(readFile(path), "old");
}

TEST(AddressExport, ExportedFileImportsToTheSameList) {
    ScratchFolder folder;
    // One name is a prefix of another and two share "@y.org"; the header is dropped on import, so
    // equality shows nothing was merged, reordered or added.
    const std::string list = "zed@x.org,ann@y.org,b.c@d.example,ann.lee@y.org";
    ASSERT_TRUE(exportAddressFile(folder.file("round.csv"), list, "E-mail Address", nullptr)
                    .succeeded());
    const NewAddresses found = importAddressFile(folder.file("round.csv"), nullptr);
    EXPECT_EQ(found.list, list);
    EXPECT_EQ(found.result.count, 4u);
}

} // namespace
} // namespace postvane
