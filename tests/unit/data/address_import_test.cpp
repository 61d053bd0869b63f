// The new addresses of a paste and of an import: validity, the duplicate rules
// (a paste against the account, an import against the file itself), the
// progress, and the failures that leave nothing to append.
#include "data/address_import.h"

#include "data_file_helpers.h"

#include "address_progress_recorder.h"
#include "data/address_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace postvane {
namespace {

using testing::ScratchFolder;

using testing::RecordedProgress;

// Duplicates are checked only against the account list and by whole address, never inside the
// pasted text, so repeats there are all added and a name contained in a longer one still counts as
// new.
TEST(AddressImport, PasteTakesValidAddressesTheAccountDoesNotHold) {
    struct Case {
        const char* name;
        std::string account;
        std::string pasted;
        std::string added; // empty: NoValidAddress
    };
    const std::vector<Case> cases = {
        {"into an empty list", "", "a@x.org,b@y.org", "a@x.org,b@y.org"},
        {"already present is skipped", "a@x.org", "a@x.org;b@y.org", "b@y.org"},
        {"repeats in the text are all added", "", "n@x.org n@x.org,n@x.org", "n@x.org,n@x.org,n@x.org"},
        {"a longer form is another address", "ann@x.org", "jo.ann@x.org", "jo.ann@x.org"},
        {"a shorter form is another address", "jo.ann@x.org", "ann@x.org", "ann@x.org"},
        {"invalid tokens only", "", "hello world; x@y; @z.org", ""},
        {"only present ones", "a@x.org,b@y.org", "b@y.org,a@x.org", ""},
        {"a quoted address is the address", "a@x.org", "\"a@x.org\" \"b@y.org\"", "b@y.org"},
        // The forms mail programs copy: the words of a name are skipped, the
        // address in the brackets is taken, run-together text is not.
        {"name and address", "", "bob smith <bob@example.test>", "bob@example.test"},
        {"quoted name with a comma", "ann@x.org",
         "\"smith, bob\" <bob@y.org>, ann@x.org, eve <eve@z.org>", "bob@y.org,eve@z.org"},
        {"mailto links", "", "mailto:a@x.org mailto:b@y.org?subject=hi", "a@x.org,b@y.org"},
        {"run-together text", "", "<anna@example.test>dear", ""},
        {"bracketed address already present", "bob@y.org", "bob <bob@y.org>", ""},
        {"empty tokens between separators", "", "a@x.org,;, b@y.org", "a@x.org,b@y.org"},
    };
    for (const Case& c : cases) {
        const NewAddresses found = collectPastedAddresses(c.pasted, c.account, nullptr);
        // Nothing to add is a failure, not a success with zero, and leaves the list empty.
        if (c.added.empty()) {
            EXPECT_EQ(found.result.failure, TransferFailure::NoValidAddress) << c.name;
            EXPECT_EQ(found.list, "") << c.name;
            continue;
        }
        EXPECT_TRUE(found.result.succeeded()) << c.name;
        EXPECT_EQ(found.list, c.added) << c.name;
        EXPECT_EQ(found.result.count, std::size_t(std::count(c.added.begin(), c.added.end(), ',') + 1))
            << c.name;
    }
}

TEST(AddressImport, PasteProgressCountsTokens) {
    std::string pasted;
    for (int index = 0; index < 250; ++index)
        pasted += "p" + std::to_string(index) + "@x.org ";
    // Drops the trailing blank, so the text holds exactly 250 tokens and no empty one.
    pasted.pop_back();
    RecordedProgress progress;
    const NewAddresses found = collectPastedAddresses(pasted, "", &progress);
    EXPECT_EQ(found.result.count, 250u);
    EXPECT_EQ(progress.range, 250);
    // The range is the token count; these 250 tokens must give reports at 100 and 200 exactly,
    // with none at the end.
    EXPECT_EQ(progress.positions, (std::vector<std::int64_t>{100, 200}));
}

TEST(AddressImport, FileRules) {
    struct Case {
        const char* name;
        std::string file;
        std::string added;
    };
    const std::vector<Case> cases = {
        {"twice in the file is taken once", "a@x.org\r\nb@y.org\r\nA@X.ORG\r\n", "a@x.org,b@y.org"},
        {"the exported header line is skipped", "E-mail Address\r\na@x.org\r\n", "a@x.org"},
        {"two quoted columns", "\"Name\",\"Email\"\r\n\"Ann Lee\",\"ann@x.org\"\r\n"
                               "\"Bob\";\"bob@y.org\"\n", "ann@x.org,bob@y.org"},
        {"CR, LF and CR LF line ends", "a@x.org\rb@y.org\nc@z.org\r\nd@w.org", "a@x.org,b@y.org,"
                                                                               "c@z.org,d@w.org"},
        {"a list on one line", "a@x.org, b@y.org;c@z.org", "a@x.org,b@y.org,c@z.org"},
        {"no valid address", "nothing here\r\n", ""},
        {"empty file", "", ""},
        {"a UTF-8 mark before the first address", "\xEF\xBB\xBF" "a@x.org", "a@x.org"},
        {"address-book lines", "Bob Smith <Bob@Y.org>\r\n\"Lee, Ann\" <ann@x.org>\r\n"
                               "mailto:c@z.org\r\n<bob@y.org>\r\n<d@w.org>tail\r\n",
         "bob@y.org,ann@x.org,c@z.org"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("list.csv", c.file);
        RecordedProgress progress;
        const NewAddresses found = importAddressFile(path, &progress);
        EXPECT_TRUE(found.result.succeeded()) << c.name;
        EXPECT_EQ(found.list, c.added) << c.name;
        // File progress counts bytes: the range is the file size and the last position reported
        // must reach it; an empty file gives range 0 and need report nothing.
        EXPECT_EQ(progress.range, std::int64_t(c.file.size())) << c.name;
        if (!c.file.empty()) {
            ASSERT_FALSE(progress.positions.empty()) << c.name;
            EXPECT_EQ(progress.positions.back(), std::int64_t(c.file.size())) << c.name;
        }
    }
}

TEST(AddressImport, ImportAndPasteCountWhatTheySkip) {
    ScratchFolder folder;
    const std::string path = folder.write(
        "list.csv", "a@x.org\r\nbroken@\r\nA@X.ORG\r\nAnn Lee <ann@@x.org>\r\nb@y.org\r\n");
    const NewAddresses imported = importAddressFile(path, nullptr);
    EXPECT_EQ(imported.result.count, 2u);
    EXPECT_EQ(imported.result.duplicates, 1u);
    EXPECT_EQ(imported.result.invalid, 2u);
    const NewAddresses pasted =
        collectPastedAddresses("a@x.org c@z.org nobody@ ann", "a@x.org", nullptr);
    EXPECT_EQ(pasted.result.count, 1u);
    EXPECT_EQ(pasted.result.duplicates, 1u);
    EXPECT_EQ(pasted.result.invalid, 1u);
    // The third value is the count, which the report shows as 50.
    TransferResult skipped{TransferFailure::None, 0, 50};
    skipped.duplicates = 3;
    skipped.invalid = 4;
    EXPECT_EQ(transferReportText(TransferKind::Import, skipped),
              "Operation successful. 50 email address(es) were imported.\r\nSkipped: 3 already "
              "in the list, 4 invalid (an \"@\" but no valid address).");
}

TEST(AddressImport, InvalidEntriesKeepTheirLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> lines; // of the invalid entries, each line once
    };
    const std::vector<Case> cases = {
        {"one per line, CR LF", "a@x.org\r\nbroken@\r\nb@x.org\r\n@z.org\r\n", {2, 4}},
        {"two on one line, LF", "a@x.org\nx@ y@\n\nc@x.org;d@@x.org", {2, 4}},
        {"blank lines before", "\n\n\nq@\nb@x.org", {4}},
        {"no line break", "a@x.org, b@ c@ d@x.org", {1}},
        {"quoted CSV", "\"Ann\",\"ann@x.org\"\r\n\"Bob\",\"bob@@x.org\"\r\n", {2}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const NewAddresses imported = importAddressFile(folder.write("lines.csv", c.text), nullptr);
        EXPECT_EQ(imported.result.invalidLines, c.lines) << c.name;
        // The page trims the clipboard text and tells where it starts.
        const std::string trimmed = trimPastedText(c.text);
        const NewAddresses pasted =
            collectPastedAddresses(trimmed, "", nullptr, 1 + leadingLineCount(c.text));
        EXPECT_EQ(pasted.result.invalidLines, c.lines) << c.name;
    }
}

TEST(AddressImport, ABigFileIsReadInPiecesAcrossTheirBoundaries) {
    std::string file;
    std::string expected;
    for (int index = 0; index < 40000; ++index) {
        const std::string address = "member" + std::to_string(index) + "@club.org";
        // Each line holds a quoted name and a quoted address; only the address is taken.
        file += "\"Member " + std::to_string(index) + "\",\"" + address + "\"\r\n";
        expected += (index == 0 ? "" : ",") + address;
    }
    file += "late@\r\n"; // lines are counted across the pieces
    ScratchFolder folder;
    RecordedProgress progress;
    const NewAddresses found = importAddressFile(folder.write("big.csv", file), &progress);
    EXPECT_EQ(found.list, expected);
    EXPECT_EQ(found.result.count, 40000u);
    EXPECT_EQ(found.result.invalidLines, std::vector<std::size_t>{40001});
    EXPECT_GT(progress.positions.size(), 1u); // more than one piece
}

TEST(AddressImport, FileIsUtf8WhenValidElseWindows1252) {
    // A character that straddles the end of the first piece read (256 KiB).
    std::string straddling = std::string(256 * 1024 - 2, ' ') + "j\xc3\xb8rn@b\xc3\xbc" "cher.example\r\n";
    // The spaces fill the first piece up to its last two bytes: 'j' takes the next-to-last and
    // 0xC3, the lead byte of a two-byte UTF-8 character, the last, so its second byte starts the
    // next piece.
    ASSERT_EQ(std::uint8_t(straddling[256 * 1024 - 1]), 0xc3u);
    straddling += "z@x.org";
    struct Case {
        const char* what;
        std::string file;
        std::string found;
    };
    // A lone 0xFC is not valid UTF-8, so that file is read as Windows-1252 and its address
    // returned as UTF-8; the straddling file must stay UTF-8 although neither piece is valid on
    // its own.
    const std::vector<Case> cases = {
        {"UTF-8", "user@b\xc3\xbc" "cher.example;\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@x.org\r\n",
         "user@b\xc3\xbc" "cher.example,\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@x.org"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" "ann@x.org\r\n", "ann@x.org"},
        {"Windows-1252", "\"M\xfcller\",m\xfcller@x.org\r\n", "m\xc3\xbcller@x.org"},
        {"UTF-8 across pieces", straddling, "j\xc3\xb8rn@b\xc3\xbc" "cher.example,z@x.org"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const NewAddresses found = importAddressFile(folder.write("list.csv", c.file), nullptr);
        EXPECT_EQ(found.list, c.found) << c.what;
    }
}

TEST(AddressImport, FailuresFindNothing) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string path;
        TransferFailure failure;
        int errorNumber;
    };
    // Binary bytes after valid lines still make the whole file NotText with error number 0; the
    // explicit lengths keep the zero bytes, which a plain C string would end at.
    const std::vector<Case> cases = {
        {"missing file", folder.file("missing.csv"), TransferFailure::FileError, ENOENT},
        {"a folder", folder.path(), TransferFailure::FileError, EISDIR},
        // Opens, but reading its first bytes fails: nothing is mapped at address 0.
        {"a file whose reading fails", "/proc/self/mem", TransferFailure::FileError, EIO},
        {"binary after valid lines",
         folder.write("mixed.bin", std::string("a@x.org\r\nb@y.org\r\n\0\0\x01", 21)),
         TransferFailure::NotText, 0},
        {"an image", folder.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         TransferFailure::NotText, 0},
    };
    for (const Case& c : cases) {
        const NewAddresses found = importAddressFile(c.path, nullptr);
        EXPECT_EQ(found.result.failure, c.failure) << c.name;
        EXPECT_EQ(found.result.errorNumber, c.errorNumber) << c.name;
        // A failed import never returns a partial list, even when valid lines were read first.
        EXPECT_EQ(found.list, "") << c.name;
        EXPECT_EQ(found.result.count, 0u) << c.name;
    }
}

TEST(AddressImport, UnreadableFileIsAFileError) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    ScratchFolder folder;
    const std::string path = folder.write("locked.csv", "a@x.org\r\n");
    // With mode 0 the file cannot be opened for reading, which must come back as FileError with
    // EACCES.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const NewAddresses found = importAddressFile(path, nullptr);
    EXPECT_EQ(found.result.failure, TransferFailure::FileError);
    EXPECT_EQ(found.result.errorNumber, EACCES);
}

} // namespace
} // namespace postvane
