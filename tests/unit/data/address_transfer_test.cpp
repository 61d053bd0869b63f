// What the user reads after a paste, an import or an export.
#include "data/address_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace postvane {
namespace {

TEST(AddressTransfer, ReportTexts) {
    struct Case {
        TransferKind kind;
        TransferResult result;
        std::string text;
    };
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

} // namespace
} // namespace postvane
