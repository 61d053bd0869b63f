// What the user reads after a paste, an import or an export.
#include "data/address_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace postvane {
namespace {

// A success report is one line naming the count. A failure report is a heading line, a blank line,
// then the reason. For FileError the reason is the system's text for the error number. A paste
// uses the import wording in both cases.
TEST(AddressTransfer, ReportTexts) {
    struct Case {
        TransferKind kind;
        TransferResult result;
        std::string text;
    };
    // The braced TransferResult fields run: failure, error number, address count.
    const std::vector<Case> cases = {
        {TransferKind::Import, {TransferFailure::None, 0, 3},
         "Operation successful. 3 email address(es) were imported."},
        {TransferKind::Paste, {TransferFailure::None, 0, 0},
         "Operation successful. 0 email address(es) were imported."},
        {TransferKind::Export, {TransferFailure::None, 0, 1000000},
         "Operation successful. 1000000 email address(es) were exported."},
        {TransferKind::Import, {TransferFailure::FileError, ENOENT, 0},
         "Address import failed.\r\n\r\nNo such file or directory"},
        {TransferKind::Export, {TransferFailure::FileError, EFBIG, 0},
         "Address export failed.\r\n\r\nFile too large"},
        {TransferKind::Import, {TransferFailure::NotText, 0, 0},
         "Address import failed.\r\n\r\nThe file is not a text file: it holds binary data."},
        {TransferKind::Paste, {TransferFailure::NoValidAddress, 0, 0},
         "Address import failed.\r\n\r\nThere were no valid email addresses to import."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transferReportText(c.kind, c.result), c.text);
}

// The skipped line appears on every successful report here. A second line listing line numbers
// appears only when there are invalid entries.
TEST(AddressTransfer, SkippedEntriesNameTheFirstTenLinesOfInvalidOnes) {
    struct Case {
        std::size_t duplicates;
        std::vector<std::size_t> invalidAt; // the line of each invalid entry, in order
        std::string skipped;               // the report after its first line
    };
    const std::string counts = "Skipped: 3 already in the list, ";
    // Repeated line numbers (12, 12) are listed once and at most ten distinct lines are named. A
    // further distinct line adds "...", but a repeat of a listed one does not. The invalid count
    // still counts every entry: 4 in the third case, 11 in the fifth.
    const std::vector<Case> cases = {
        {3, {}, counts + "0 invalid (an \"@\" but no valid address)."},
        {3, {7}, counts + "1 invalid (an \"@\" but no valid address).\r\n"
                          "Invalid entries on line(s): 7"},
        {3, {7, 12, 12, 15}, counts + "4 invalid (an \"@\" but no valid address).\r\n"
                                      "Invalid entries on line(s): 7, 12, 15"},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, counts + "10 invalid (an \"@\" but no valid "
                                             "address).\r\nInvalid entries on line(s): 1, 2, 3, "
                                             "4, 5, 6, 7, 8, 9, 10"},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}, counts + "11 invalid (an \"@\" but no valid "
                                                 "address).\r\nInvalid entries on line(s): 1, 2, "
                                                 "3, 4, 5, 6, 7, 8, 9, 10"},
        {3, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26},
         counts + "13 invalid (an \"@\" but no valid address).\r\nInvalid entries on line(s): "
                  "2, 4, 6, 8, 10, 12, 14, 16, 18, 20, ..."},
    };
    for (const Case& c : cases) {
        // No failure, error number 0, 50 addresses. duplicates is set separately on the next line.
        TransferResult result{TransferFailure::None, 0, 50};
        result.duplicates = c.duplicates;
        for (const std::size_t line : c.invalidAt)
            noteInvalidEntry(result, line);
        EXPECT_EQ(result.invalid, c.invalidAt.size());
        // However many invalid entries arrive, at most kListedInvalidLines + 1 line numbers are
        // kept.
        EXPECT_LE(result.invalidLines.size(), kListedInvalidLines + 1);
        EXPECT_EQ(transferReportText(TransferKind::Import, result),
                  "Operation successful. 50 email address(es) were imported.\r\n" + c.skipped);
    }
}

} // namespace
} // namespace postvane
