// address_transfer: what the address paste, import and export share - the
// progress they report, their result, and the message that tells the user.
//
//   AddressProgress            follows a long address operation: setRange(maximum)
//                              announces the range before the work starts (entries,
//                              tokens, bytes), advance(position) reports the position
//                              in it as the work goes on
//   kAddressProgressStep       entries and tokens between two progress reports (100)
//   kAddressPopupThreshold     the view is loaded with a progress popup only above
//                              this many addresses (1,000)
//   TransferKind               paste, import or export
//   TransferResult             the number of addresses added or written, or why
//                              the operation failed (with the system error number)
//   kListedInvalidLines        the lines of invalid entries a report names (10)
//   noteInvalidEntry(result, line)
//                              counts an invalid entry found on `line` (from 1) and
//                              keeps the line for the report: each line once, in
//                              the order found, one past kListedInvalidLines at most
//   transferReportText(kind, result)
//                              the message box text: "MSG_IMPORTOK"/"MSG_EXPORTOK"
//                              with %count% (after a paste or import with skipped
//                              entries, a line "MSG_IMPORTSKIP" with %duplicates%
//                              and %invalid%, then a line "MSG_IMPORTLINES" with
//                              %lines%: the first kListedInvalidLines lines of the
//                              invalid entries, ", " joined, "..." after them when
//                              there are more); "ERR_IMPORT1"/"ERR_EXPORT1", two CR LF
//                              and the system's description of the error (at most
//                              127 characters), "ERR_IMPORT3" for a file that is not
//                              text, or "ERR_IMPORT2" when a paste found nothing new
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace postvane {

class AddressProgress {
public:
    virtual ~AddressProgress() = default;
    virtual void setRange(std::int64_t maximum) = 0;
    virtual void advance(std::int64_t position) = 0;
};

inline constexpr std::size_t kAddressProgressStep = 100;
inline constexpr std::size_t kAddressPopupThreshold = 1000;
inline constexpr std::size_t kListedInvalidLines = 10;

enum class TransferKind { Paste, Import, Export };

enum class TransferFailure {
    None,
    FileError,      // opening, reading or writing the file failed: errorNumber says why
    NotText,        // the file holds binary data (NUL or other control bytes)
    NoValidAddress, // a paste found no valid address the account does not hold
};

struct TransferResult {
    TransferFailure failure = TransferFailure::None;
    int errorNumber = 0;
    std::size_t count = 0; // addresses added (paste, import) or written (export)
    std::size_t duplicates = 0; // paste, import: addresses skipped as already there
    std::size_t invalid = 0;    // paste, import: entries with an "@" that are no address
    std::vector<std::size_t> invalidLines{}; // their lines (noteInvalidEntry)

    bool succeeded() const { return failure == TransferFailure::None; }
};

void noteInvalidEntry(TransferResult& result, std::size_t line);
std::string transferReportText(TransferKind kind, const TransferResult& result);

} // namespace postvane
