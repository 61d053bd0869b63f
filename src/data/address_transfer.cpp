#include "data/address_transfer.h"

#include "lang/program_text.h"
#include "platform/codepage.h"
#include "platform/file_reader.h"

namespace postvane {
namespace {

constexpr std::size_t kErrorDescriptionLength = 127;

std::string failureDescription(const TransferResult& result) {
    switch (result.failure) {
    case TransferFailure::FileError:
        return codepage::cut(fs::fileErrorText(result.errorNumber), kErrorDescriptionLength);
    case TransferFailure::NotText:
        return ProgramText("ERR_IMPORT3");
    case TransferFailure::NoValidAddress:
        return ProgramText("ERR_IMPORT2");
    case TransferFailure::None:
        break;
    }
    return {};
}

} // namespace

std::string transferReportText(TransferKind kind, const TransferResult& result) {
    const bool exporting = kind == TransferKind::Export;
    if (result.succeeded()) {
        std::string text =
            replacePlaceholder(ProgramText(exporting ? "MSG_EXPORTOK" : "MSG_IMPORTOK"), "count",
                               std::to_string(result.count));
        if (!exporting && result.duplicates + result.invalid > 0) {
            std::string skipped = replacePlaceholder(ProgramText("MSG_IMPORTSKIP"), "duplicates",
                                                     std::to_string(result.duplicates));
            text += "\r\n" + replacePlaceholder(skipped, "invalid", std::to_string(result.invalid));
        }
        return text;
    }
    return ProgramText(exporting ? "ERR_EXPORT1" : "ERR_IMPORT1") + "\r\n\r\n" +
           failureDescription(result);
}

} // namespace postvane
